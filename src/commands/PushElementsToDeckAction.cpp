/*
 * Adds elements to a deck in three passes. The first picks the new ids and builds the member list,
 * the second picks the elements to change, and the last gives those the deck's state. Cards held
 * in a hand are processed between them, before the new list is stored.
 */
#include "commands/PushElementsToDeckAction.h"

#include <algorithm>

#include "model/Deck.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"

namespace cv {

PushElementsToDeckAction::PushElementsToDeckAction(std::shared_ptr<Deck> deck,
                                                   std::vector<std::shared_ptr<Element>> elements, bool toBack)
    : DeckActionBase(std::move(deck)), _elements(std::move(elements)), _toBack(toBack) {}

void PushElementsToDeckAction::Execute() {
    if (!ModelExtensions::AbleInteract(_deck.get()) || _elements.empty()) return;
    auto state = _deck->DeckState();
    std::vector<int32_t> members = state->Elements();
    std::vector<int32_t> added;
    for (const auto& element : _elements) {
        if (!element) continue;
        int32_t id = element->Id();
        // A card already in the deck keeps its place, and a repeated one counts once: pushing 2,
        // 5, 5 onto [1,2] adds just 5.
        if (std::find(members.begin(), members.end(), id) != members.end()) continue;
        if (std::find(added.begin(), added.end(), id) != added.end()) continue;
        added.push_back(id);
    }
    // Bottom face 0 means the top is the list's end, and _toBack flips the side. Pushing 5 onto
    // [1,2] then gives [1,2,5], or [5,1,2] with _toBack.
    bool append = (state->BottomFace() == 0) != _toBack;
    if (append) members.insert(members.end(), added.begin(), added.end());
    else members.insert(members.begin(), added.begin(), added.end());

    // The elements to change: each new member once, in the given order.
    std::vector<std::shared_ptr<Element>> changed;
    std::vector<int32_t> changedIds;
    for (const auto& element : _elements) {
        // An element without a state still joins the member list above, but there is nothing on it
        // to update.
        if (!element || !element->State()) continue;
        int32_t id = element->Id();
        if (std::find(added.begin(), added.end(), id) == added.end()) continue;
        if (std::find(changedIds.begin(), changedIds.end(), id) != changedIds.end()) continue;
        changedIds.push_back(id);
        changed.push_back(element);
    }
    // Cards held in a hand go back to the table first.
    std::vector<std::shared_ptr<Element>> inHand;
    for (const auto& element : changed)
        if (element->State()->Seat()) inHand.push_back(element);
    // This has to run before the loop below clears the seats, since the seat is what marks a card
    // as held in a hand.
    ProcessSeatElements(inHand);
    state->SetElements(std::move(members));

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
    }
}

}  // namespace cv
