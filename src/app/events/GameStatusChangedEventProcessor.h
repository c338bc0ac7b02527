#pragma once
// Decides which screens follow a change of the party's status: the status signal for the
// panels, the finish screen when scoring starts (for the player who started it) and again
// when a scored party finishes, minimising the scoring screen while play goes on, and the
// scoring and finish sounds. The status seen last is kept for the whole run, across tables,
// because several reactions depend on the transition rather than on the new status.
#include <memory>

#include "model/events/EventProcessor.h"
#include "model/players/GamePartyStatus.h"

namespace cv {

class Game;
class GameStatusChangedSignal;
class IAudioManager;
class Injector;
class MinimizeScoringScreenSignal;
class Model;
class Settings;
class ShowFinishScreenPanelSignal;

class GameStatusChangedEventProcessor : public TypedEventProcessor<std::shared_ptr<Game>> {
public:
    explicit GameStatusChangedEventProcessor(Injector& injector);

    GamePartyStatus PreviousStatus() const { return _previousStatus; }

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Game>>>& e) override;

private:
    std::shared_ptr<GameStatusChangedSignal> _gameStatusSignal;
    // Answered by the finish screen's command: a player id, or -1 for the finished party.
    std::shared_ptr<ShowFinishScreenPanelSignal> _showFinishScreenPanelSignal;
    std::shared_ptr<MinimizeScoringScreenSignal> _minimizeScoringScreenSignal;
    std::shared_ptr<IAudioManager> _audioManager;
    std::shared_ptr<Settings> _localSettings;
    Model* _domainModel;
    GamePartyStatus _previousStatus = GamePartyStatus::Unknown;
};

}  // namespace cv
