/*
 * Moves elements between two hands on this client, then saves their new seat, tells the others and
 * queues a hand update for each of the two seats. Both hands have changed before anything is saved
 * or reported. The model is taken from the giving seat.
 */
#include "commands/container/ElementSeatTransferAction.h"

#include "base/Errors.h"
#include "commands/container/ElementsSeatTransferNotification.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Seat.h"

namespace cv {

ElementSeatTransferAction::ElementSeatTransferAction(std::shared_ptr<Seat> fromSeat, std::shared_ptr<Seat> targetSeat,
                                                     std::vector<std::shared_ptr<Element>> elementsToTransfer)
    : _fromSeat(std::move(fromSeat)), _targetSeat(std::move(targetSeat)),
      _elementsToTransfer(std::move(elementsToTransfer)) {
    if (!_fromSeat) throw ArgumentNullException("fromSeat");
    if (!_targetSeat) throw ArgumentNullException("targetSeat");
}

void ElementSeatTransferAction::Execute() {
    auto* model = _fromSeat->Model();
    if (!model || _elementsToTransfer.empty()) return;
    // Taken once before the move; the same ids serve the removal and the save.
    const auto ids = NotificationValues::Ids(_elementsToTransfer);
    // Removal goes first, so the elements leave one hand before they enter the other.
    _fromSeat->RemoveElementsInternal(ids);
    _targetSeat->AddElementsInternal(_elementsToTransfer);
    PartyStateSave save(model, "ElementSeatTransferAction");
    if (save.Enabled()) {
        // The saved seat is the target's position, not a value read back from each element's
        // state.
        for (int32_t id : ids) save.Add(id, ElementProperty::Seat, std::optional<int32_t>(_targetSeat->PositionNo()));
        save.Send();
    }
    ElementsSeatTransferNotification::Instance()->Notify(_fromSeat, _targetSeat, _elementsToTransfer);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(_fromSeat));
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(_targetSeat));
}

}  // namespace cv
