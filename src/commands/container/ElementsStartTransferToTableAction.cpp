/*
 * Hands the seat, the element ids and the current player's id to the start-transfer notification.
 * It saves nothing, queues no local event and leaves the hand as it is.
 */
#include "commands/container/ElementsStartTransferToTableAction.h"

#include "base/Errors.h"
#include "commands/container/ElementsStartTransferToTableNotification.h"
#include "commands/frame/NotificationValues.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

ElementsStartTransferToTableAction::ElementsStartTransferToTableAction(
    std::shared_ptr<Seat> fromSeat, std::vector<std::shared_ptr<Element>> elementsToTransfer)
    : _fromSeat(std::move(fromSeat)), _elementsToTransfer(std::move(elementsToTransfer)) {
    if (!_fromSeat) throw ArgumentNullException("fromSeat");
}

void ElementsStartTransferToTableAction::Execute() {
    auto* model = _fromSeat->Model();
    // A current player is needed because the message carries that player's id, which the receiver
    // compares with the sender.
    if (!model || _elementsToTransfer.empty() || !model->CurrentPlayer()) return;
    // Only the others hear of it: the local hand panel is already dragging the elements.
    ElementsStartTransferToTableNotification::Instance()->Notify(
        _fromSeat, NotificationValues::Ids(_elementsToTransfer), model->CurrentPlayer()->Id());
}

}  // namespace cv
