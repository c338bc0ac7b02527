#pragma once
// Turns players joining, leaving and entering the game into the joined signal and system
// notices, and the host application's exit, help and learn-more requests into their calls.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class EventManager;
class IApplicationService;
class Injector;
class LearnMoreSignal;
class Model;
class Player;
class PlayerJoinedSignal;
class PlayerLeftSignal;
class ShowHelpDialogSignal;

class PlayerEventProcessor : public TypedEventProcessor<std::shared_ptr<Player>> {
public:
    explicit PlayerEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Player>>>& e) override;

private:
    Model* _domainModel;
    std::shared_ptr<PlayerJoinedSignal> _playerJoinedSignal;
    // Injected, never dispatched: players leaving reach the interface through the notice.
    std::shared_ptr<PlayerLeftSignal> _playerLeftSignal;
    std::shared_ptr<ShowHelpDialogSignal> _showHelpSignal;
    std::shared_ptr<LearnMoreSignal> _learnMoreSignal;
    EventManager* _eventManager;
    std::shared_ptr<IApplicationService> _applicationService;
};

}  // namespace cv
