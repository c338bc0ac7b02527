/*
 * Takes cards from the top of a deck, or from its bottom with _fromBack. The deck gets its
 * shortened list first, then each taken card is detached and given the deck's face, position and
 * rotation. The ids end up in Popped in the order they were taken.
 */
#include "commands/PopElementsFromDeckAction.h"

#include <algorithm>

#include "model/Deck.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"

namespace cv {

PopElementsFromDeckAction::PopElementsFromDeckAction(std::shared_ptr<Deck> deck, int32_t total, bool fromBack)
    : DeckActionBase(std::move(deck)), _fromBack(fromBack) {
    _total = std::min(std::max(total, 1), _deck->Count());
}

void PopElementsFromDeckAction::Execute() {
    if (!ModelExtensions::AbleInteract(_deck.get()) || _total <= 0) return;
    auto state = _deck->DeckState();
    std::vector<int32_t> members = state->Elements();
    // Reversing brings the wanted end to the front. For [1,2,3] with bottom face 0, popping 2
    // takes [3,2] from the top, but [1,2] when _fromBack cancels the reversal.
    bool reverse = (state->BottomFace() == 0) != _fromBack;
    if (reverse) std::reverse(members.begin(), members.end());
    std::vector<int32_t> taken(members.begin(), members.begin() + _total);
    members.erase(members.begin(), members.begin() + _total);
    if (reverse) std::reverse(members.begin(), members.end());
    state->SetElements(std::move(members));

    for (const auto& element : ModelExtensions::ElementsById(_model, taken)) {
        auto cardState = element->State();
        if (!cardState) continue;
        cardState->SetDeckId(std::nullopt);
        cardState->SetBottomFace(state->BottomFace());
        cardState->SetPosition(state->Position());
        cardState->SetRotation(state->Rotation());
        Log::Debug("Pop from deck. As part of deck '{0}' updating element '{1}' Position with '{2}' value.", _deck->Id(),
                   element->Id(), state->Position());
    }
    Popped = std::move(taken);
}

}  // namespace cv
