/*
 * Announces a seat's away status, first to local listeners through an event and then to the other
 * clients through SetAfkStatusNotification. Without a model or a content id it does neither.
 */
#include "commands/presence/SetAfkStatusAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/presence/SetAfkStatusNotification.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Seat.h"

namespace cv {

SetAfkStatusAction::SetAfkStatusAction(std::shared_ptr<Seat> seat, AfkStatus newStatus)
    : _seat(std::move(seat)), _newStatus(newStatus) {
    if (!_seat) throw ArgumentNullException("Seat");
}

void SetAfkStatusAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    Log::Debug("Execute SetAfkStatusAction");
    // The local player's own status was set by its caller (the idle detection).
    EventManager::Instance().Queue(std::make_shared<Model::Events::SetAfkStatusEvent>(_seat));
    // The new status goes only into this message; Execute does not store it on the seat's player.
    SetAfkStatusNotification::Instance()->Notify(_seat, _newStatus);
}

}  // namespace cv
