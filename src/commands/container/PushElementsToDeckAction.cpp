/*
 * Puts cards into a deck's member list and gives them the deck's holder id, face and pose. Execute
 * narrows the given elements in two steps, first to those allowed in and then to those not yet
 * members, and keeps added (ids) and changed (elements) in step for the rest of the run. Cards in
 * a hand are released before the new list is stored; after that come the card states, the save and
 * the notification. Place is static so that PushToDeckNotification can apply the same rule to a
 * received push.
 */
#include "commands/container/PushElementsToDeckAction.h"

#include <algorithm>

#include "base/Log.h"
#include "commands/container/PushToDeckNotification.h"
#include "model/containers/Deck.h"
#include "model/ModelExtensions.h"

namespace cv {

PushElementsToDeckAction::PushElementsToDeckAction(std::shared_ptr<Deck> deck,
                                                   std::vector<std::shared_ptr<Element>> elements, bool toBack)
    : DeckActionBase(std::move(deck)), _elements(std::move(elements)), _toBack(toBack) {}

std::vector<int32_t> PushElementsToDeckAction::Place(std::vector<int32_t> members, const std::vector<int32_t>& added,
                                                     uint8_t bottomFace, bool toBack) {
    // With members {1, 2} and added {3, 4}, face 0 gives {1, 2, 3, 4}, or {3, 4, 1, 2} with
    // toBack; any other face gives {3, 4, 1, 2}, or {1, 2, 3, 4} with toBack.
    const bool append = (bottomFace == 0) != toBack;
    members.insert(append ? members.end() : members.begin(), added.begin(), added.end());
    return members;
}

bool PushElementsToDeckAction::MayEnter(const Element& element) const {
    // A locked card stays where it lies, and a card the service does not know yet (a
    // temporary id) would leave the saved member list naming an element that does not exist.
    if (element.IsLocked()) {
        Log::Warn("Push to deck '{0}': element '{1}' is locked and stays out of the deck.", _deck->Id(), element.Id());
        return false;
    }
    if (element.IsTemporarly()) {
        Log::Warn("Push to deck '{0}': element '{1}' has no permanent id yet and stays out of the deck.", _deck->Id(),
                  element.Id());
        return false;
    }
    return true;
}

void PushElementsToDeckAction::Execute() {
    if (!ModelExtensions::AbleInteract(_deck.get()) || _elements.empty()) return;
    std::vector<std::shared_ptr<Element>> candidates;
    for (const auto& element : _elements)
        if (element && element->State() && MayEnter(*element)) candidates.push_back(element);
    // If no card may enter, the action ends here with no save and no message.
    if (candidates.empty()) return;

    auto state = _deck->DeckState();
    // This is a reference into the state, good for the lookups and for the copy Place takes; do
    // not read it after SetElements below.
    const std::vector<int32_t>& members = state->Elements();
    // The elements to change: each new member once, in the given order.
    std::vector<int32_t> added;
    std::vector<std::shared_ptr<Element>> changed;
    for (const auto& element : candidates) {
        int32_t id = element->Id();
        if (std::find(members.begin(), members.end(), id) != members.end()) continue;
        if (std::find(added.begin(), added.end(), id) != added.end()) continue;
        // The ids and elements are added in pairs, so changed[i] is the element whose id is
        // added[i].
        added.push_back(id);
        changed.push_back(element);
    }
    // When all candidates are members already, added is empty and the list comes back unchanged;
    // the save still runs, while Notify does nothing.
    auto placed = Place(members, added, state->BottomFace(), _toBack);

    // Cards held in a hand go back to the table first (with their own message).
    std::vector<std::shared_ptr<Element>> inHand;
    for (const auto& element : changed)
        if (element->State()->Seat()) inHand.push_back(element);
    // Has to run while the cards still have their Seat, since the loop below clears it.
    ProcessSeatElements(inHand);
    state->SetElements(std::move(placed));

    auto save = BeginSave("PushElementsToDeckAction");
    for (const auto& element : changed) {
        int32_t id = element->Id();
        auto cardState = element->State();
        cardState->SetDeckId(_deck->Id());
        cardState->SetBottomFace(state->BottomFace());
        cardState->SetRotation(state->Rotation());
        cardState->SetPosition(state->Position());
        cardState->SetSeat(std::nullopt);
        Log::Debug("Push to deck. As part of deck '{0}' updating element '{1}' BottomFace with '{2}' value.", _deck->Id(),
                   id, static_cast<int32_t>(state->BottomFace()));
        save.Add(id, ElementProperty::DeckId, cardState->DeckId());
        // The seat was cleared just above, so it is recorded as a property without a value, for
        // cards that were in no hand too.
        save.AddWithoutValue(id, ElementProperty::Seat);
        save.Add(id, ElementProperty::BottomFace, cardState->BottomFace());
        save.Add(id, ElementProperty::Position, cardState->Position());
        save.Add(id, ElementProperty::Rotation, cardState->Rotation());
    }
    Save(save);
    PushToDeckNotification::Instance()->Notify(_deck, added, _toBack);
}

}  // namespace cv
