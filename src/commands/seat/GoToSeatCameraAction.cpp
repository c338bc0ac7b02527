/*
 * Queues a single event that carries the seat and changes nothing in the model. A null seat is
 * refused on construction, so Execute needs no check.
 */
#include "commands/seat/GoToSeatCameraAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

GoToSeatCameraAction::GoToSeatCameraAction(std::shared_ptr<Seat> seat)
    : _seat(std::move(seat)) {
    if (!_seat) throw ArgumentNullException("seat");
}

void GoToSeatCameraAction::Execute() {
    Log::Debug("Execute GoToSeatCameraAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatGoToCameraEvent>(_seat));
}

}  // namespace cv
