/*
 * Puts elements into a seat's hand, then queues the seat's update and the ids that moved. Nothing
 * happens without elements, a model or a current player.
 */
#include "commands/AddElementsToSeatAction.h"

#include "model/Element.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

AddElementsToSeatAction::AddElementsToSeatAction(std::shared_ptr<Seat> seat, std::vector<std::shared_ptr<Element>> elements)
    : _seat(std::move(seat)), _elements(std::move(elements)) {
    // Tests the member, as the parameter has already been moved from.
    if (!_seat) throw ArgumentNullException("seat");
}

void AddElementsToSeatAction::Execute() {
    auto* model = _seat->Model();
    if (_elements.empty() || !model || !model->CurrentPlayer()) return;
    std::shared_ptr<Seat> seat;
    // The receiver is the model's seat with the same position number, which may be another object
    // than the one given.
    for (const auto& s : model->Seats())
        if (s->PositionNo() == _seat->PositionNo()) seat = s;
    if (!seat) return;
    auto added = seat->AddElementsInternal(_elements);
    if (added.empty()) return;
    std::vector<int32_t> ids;
    // Only the elements the seat reports as added are announced.
    for (const auto& element : added) ids.push_back(element->Id());
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(seat));
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementsMovedToHandEvent>(std::make_pair(model->CurrentPlayer(), ids)));
    // Saving the states, the room message and turning the cards face down follow.
}

}  // namespace cv
