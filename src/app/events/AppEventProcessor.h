#pragma once
// Subscribed to the application's exit in the game modes, and does nothing with it: the exit
// itself is the player processor's, which the bus calls first.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class Injector;
class Player;

class AppEventProcessor : public TypedEventProcessor<std::shared_ptr<Player>> {
public:
    explicit AppEventProcessor(Injector&) {}

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Player>>>&) override { return true; }
};

}  // namespace cv
