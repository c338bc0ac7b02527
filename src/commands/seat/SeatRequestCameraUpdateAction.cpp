/*
 * Turns a request for a seat's camera update into a queued event; the action itself changes
 * neither seat nor model.
 */
#include "commands/seat/SeatRequestCameraUpdateAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

SeatRequestCameraUpdateAction::SeatRequestCameraUpdateAction(std::shared_ptr<Seat> seat)
    : _seat(std::move(seat)) {
    // Refused here, so Execute can queue the seat unchecked.
    if (!_seat) throw ArgumentNullException("seat");
}

void SeatRequestCameraUpdateAction::Execute() {
    Log::Debug("Execute SeatRequestCameraUpdateAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdateCameraEvent>(_seat));
}

}  // namespace cv
