/*
 * Takes the given elements out of a seat's hand on this client, then tells the other players. The
 * hand changes first, the hand-updated event is queued next, and the notification goes out last
 * with the same ids, so that receivers repeat the same removal.
 */
#include "commands/container/ElementsTransferToTableAction.h"

#include "base/Errors.h"
#include "commands/container/ElementsTransferToTableNotification.h"
#include "commands/frame/NotificationValues.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

ElementsTransferToTableAction::ElementsTransferToTableAction(std::shared_ptr<Seat> fromSeat,
                                                             std::vector<std::shared_ptr<Element>> elementsToTransfer)
    : _fromSeat(std::move(fromSeat)), _elementsToTransfer(std::move(elementsToTransfer)) {
    // Execute uses the seat without a check of its own, so a null one must stop here.
    if (!_fromSeat) throw ArgumentNullException("fromSeat");
}

void ElementsTransferToTableAction::Execute() {
    auto* model = _fromSeat->Model();
    // Tested before the hand is touched, because the message at the end needs the current player's
    // id.
    if (!model || _elementsToTransfer.empty() || !model->CurrentPlayer()) return;
    const auto ids = NotificationValues::Ids(_elementsToTransfer);
    _fromSeat->RemoveElementsInternal(ids);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(_fromSeat));
    // Nothing is saved: the drop that places the elements on the table saves their seat.
    ElementsTransferToTableNotification::Instance()->Notify(_fromSeat, ids, model->CurrentPlayer()->Id());
}

}  // namespace cv
