#pragma once
// Subscribed to the application's exit in the game modes, and does nothing with it: the exit
// itself is the player processor's, which the bus calls first. It is handed the play-time
// tracker and does not use it; it holds it weakly, since the global event bus may keep the
// processor past the container that owns the tracker.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class IGameTimer;
class Injector;
class Player;

class AppEventProcessor : public TypedEventProcessor<std::shared_ptr<Player>> {
public:
    explicit AppEventProcessor(Injector& injector);

    std::shared_ptr<IGameTimer> GameTimer() const { return _gameTimer.lock(); }

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Player>>>&) override { return true; }

private:
    std::weak_ptr<IGameTimer> _gameTimer;
};

}  // namespace cv
