/*
 * Turns a request to change a seat's colour into a queued event; the colour itself is not touched
 * here.
 */
#include "commands/seat/SeatRequestColorChangeAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

SeatRequestColorChangeAction::SeatRequestColorChangeAction(std::shared_ptr<Seat> seat)
    : _seat(std::move(seat)) {
    // A null seat fails at construction, so the event always carries one.
    if (!_seat) throw ArgumentNullException("seat");
}

void SeatRequestColorChangeAction::Execute() {
    Log::Debug("Execute SeatRequestColorChangeAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatRequestColorChangeEvent>(_seat));
}

}  // namespace cv
