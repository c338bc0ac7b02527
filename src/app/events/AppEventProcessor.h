#pragma once
// Subscribed to the application's exit in the game modes, and does nothing with it: the exit
// itself is the player processor's, which the bus calls first. It holds the play-time tracker,
// so the tracker lives as long as the game modes' processors.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class IGameTimer;
class Injector;
class Player;

class AppEventProcessor : public TypedEventProcessor<std::shared_ptr<Player>> {
public:
    explicit AppEventProcessor(Injector& injector);

    const std::shared_ptr<IGameTimer>& GameTimer() const { return _gameTimer; }

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Player>>>&) override { return true; }

private:
    std::shared_ptr<IGameTimer> _gameTimer;
};

}  // namespace cv
