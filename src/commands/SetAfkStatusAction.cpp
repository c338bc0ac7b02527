/*
 * Announces a seat's away status by queuing SetAfkStatusEvent with the seat. A null seat is
 * refused at construction, and nothing is queued when the seat has no model or the model has no
 * content id.
 */
#include "commands/SetAfkStatusAction.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

SetAfkStatusAction::SetAfkStatusAction(std::shared_ptr<Seat> seat, AfkStatus newStatus)
    : _seat(std::move(seat)), _newStatus(newStatus) {
    if (!_seat) throw ArgumentNullException("seat");
}

void SetAfkStatusAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    EventManager::Instance().Queue(std::make_shared<Model::Events::SetAfkStatusEvent>(_seat));
    // The away-status room message follows.
}

}  // namespace cv
