/*
 * Moves elements from one seat's hand to another's and queues a hand-updated event for both seats.
 * The seats are required at construction, while an empty list or a source seat without a model
 * makes Execute do nothing.
 */
#include "commands/ElementSeatTransferAction.h"

#include "model/Element.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

ElementSeatTransferAction::ElementSeatTransferAction(std::shared_ptr<Seat> fromSeat, std::shared_ptr<Seat> targetSeat, std::vector<std::shared_ptr<Element>> elementsToTransfer)
    : _fromSeat(std::move(fromSeat)), _targetSeat(std::move(targetSeat)), _elementsToTransfer(std::move(elementsToTransfer)) {
    if (!_fromSeat) throw ArgumentNullException("fromSeat");
    if (!_targetSeat) throw ArgumentNullException("targetSeat");
}

void ElementSeatTransferAction::Execute() {
    auto* model = _fromSeat->Model();
    if (!model || _elementsToTransfer.empty()) return;
    std::vector<int32_t> ids;
    // Null entries give no id: a list holding ids 4, null and 9 removes 4 and 9.
    for (const auto& element : _elementsToTransfer)
        if (element) ids.push_back(element->Id());
    // Removing first keeps an element from being listed in both hands at once.
    _fromSeat->RemoveElementsInternal(ids);
    _targetSeat->AddElementsInternal(_elementsToTransfer);
    // Saving the states and the room message follow.
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(_fromSeat));
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(_targetSeat));
}

}  // namespace cv
