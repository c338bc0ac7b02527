/*
 * Holds a model event, checked for null at construction, and passes it to the event manager's
 * queue on Execute.
 */
#include "commands/frame/QueueEventAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"

namespace cv {

QueueEventAction::QueueEventAction(std::shared_ptr<Event> event) : _event(std::move(event)) {
    if (!_event) throw ArgumentNullException("event");
}

void QueueEventAction::Execute() { EventManager::Instance().Queue(_event); }

}  // namespace cv
