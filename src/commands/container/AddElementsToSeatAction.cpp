/*
 * Takes elements into a hand in a fixed order: the local seat takes them, their seat is saved,
 * local events are queued, the others are told, and the cards are turned last. What the seat's add
 * returns replaces the command's own list, so each later step works on that result.
 */
#include "commands/container/AddElementsToSeatAction.h"

#include <algorithm>

#include "base/Errors.h"
#include "commands/container/ElementsAddToSeatNotification.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/ManifestInfo.h"

namespace cv {

AddElementsToSeatAction::AddElementsToSeatAction(std::shared_ptr<Seat> seat, std::vector<std::shared_ptr<Element>> elements)
    : _currentSeat(std::move(seat)), _elements(std::move(elements)) {
    if (!_currentSeat) throw ArgumentNullException("seat");
}

void AddElementsToSeatAction::Execute() {
    auto* model = _currentSeat->Model();
    if (_elements.empty() || !model || !model->CurrentPlayer()) return;
    // Looked up again by position, so the hand that changes is the one the model holds now, even
    // if the seat object given at construction is another.
    auto seat = NotificationValues::SeatAt(model, _currentSeat->PositionNo());
    if (!seat) return;
    _elements = seat->AddElementsInternal(_elements);
    if (_elements.empty()) return;

    PartyStateSave save(model, "AddElementsToSeatAction");
    if (save.Enabled()) {
        // The add has already run, so this reads the seat as it stands afterwards; an element
        // without state is recorded with nullopt.
        for (const auto& element : _elements)
            save.Add(element->Id(), ElementProperty::Seat, element->State() ? element->State()->Seat() : std::nullopt);
        save.Send();
    }
    std::vector<int32_t> ids;
    // The event names an id once even when an element occurs twice: 4, 7, 4 becomes 4, 7.
    for (const auto& element : _elements)
        if (std::find(ids.begin(), ids.end(), element->Id()) == ids.end()) ids.push_back(element->Id());
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(seat));
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementsMovedToHandEvent>(std::make_pair(model->CurrentPlayer(), ids)));
    // The message carries the faces as they were: the receivers turn the cards with the flip
    // message that follows.
    ElementsAddToSeatNotification::Instance()->Notify(seat, _elements, model->CurrentPlayer()->Id());

    // A hand holds its cards face down; a die keeps the face it shows.
    std::vector<std::shared_ptr<Element>> toTurn;
    // An element without a manifest cannot be told to be a die, so it is turned too.
    for (const auto& element : _elements)
        if (!element->Manifest() || element->Manifest()->ElementType != GameElementType::Dice) toTurn.push_back(element);
    if (!toTurn.empty()) ModelExtensions::FlipElements(model, toTurn, uint8_t{0});
}

}  // namespace cv
