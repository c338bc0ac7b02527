#pragma once
#include <memory>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"

namespace cv {

class Event;

// Queues a prepared model event when run: a follow-up command (a seat refresh after a player
// load, for one).
class QueueEventAction : public IAction {
public:
    // A null event fails with an argument error naming "event".
    explicit QueueEventAction(std::shared_ptr<Event> event);
    ActionType Type() const override { return ActionType::QueueEvent; }
    void Execute() override;

private:
    std::shared_ptr<Event> _event;
};

}  // namespace cv
