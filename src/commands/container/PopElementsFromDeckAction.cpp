/*
 * Takes ids off one end of a deck's member list and turns them into loose cards lying at the deck.
 * Execute first stores the shortened list, then updates the cards while filling the save record,
 * and only then sets Popped, saves and notifies, so listeners and peers see the finished state.
 * When the deck may not be interacted with, or nothing is left to take, it returns before any
 * change and Popped keeps its value.
 */
#include "commands/container/PopElementsFromDeckAction.h"

#include <algorithm>
#include <cstddef>

#include "base/Log.h"
#include "commands/container/PopFromDeckNotification.h"
#include "model/containers/Deck.h"
#include "model/ModelExtensions.h"

namespace cv {

PopElementsFromDeckAction::PopElementsFromDeckAction(std::shared_ptr<Deck> deck, int32_t total, bool fromBack)
    : DeckActionBase(std::move(deck)), _fromBack(fromBack) {
    // Reads _deck because the parameter has already been moved from. An empty deck gives
    // min(max(total, 1), 0) = 0, which Execute treats as nothing to do.
    _total = std::min(std::max(total, 1), _deck->Count());
}

void PopElementsFromDeckAction::Execute() {
    if (!ModelExtensions::AbleInteract(_deck.get()) || _total <= 0) return;
    auto state = _deck->DeckState();
    std::vector<int32_t> members = state->Elements();
    // With the end to take from at the front, the ids come out outermost first.
    const bool reverse = (state->BottomFace() == 0) != _fromBack;
    // Members {1, 2, 3, 4} with bottom face 0, fromBack false and _total 2: the list is turned to
    // {4, 3, 2, 1}, taken becomes {4, 3}, and the rest {2, 1} is turned back to {1, 2}.
    if (reverse) std::reverse(members.begin(), members.end());
    // The deck may have shrunk since the command was made (a peer's draw in between).
    auto total = static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(_total), members.size()));
    if (total < 1) return;
    std::vector<int32_t> taken(members.begin(), members.begin() + total);
    members.erase(members.begin(), members.begin() + total);
    if (reverse) std::reverse(members.begin(), members.end());
    state->SetElements(std::move(members));

    auto save = BeginSave("PopElementsFromDeckAction");
    save.Add(_deck->Id(), ElementProperty::Position, state->Position());
    for (const auto& element : ModelExtensions::ElementsById(_model, taken)) {
        auto cardState = element->State();
        if (!cardState) continue;
        cardState->SetDeckId(std::nullopt);
        cardState->SetBottomFace(state->BottomFace());
        cardState->SetPosition(state->Position());
        cardState->SetRotation(state->Rotation());
        Log::Debug("Pop from deck. As part of deck '{0}' updating element '{1}' Position with '{2}' value.", _deck->Id(),
                   element->Id(), state->Position());
        // The card no longer has a holder, so DeckId goes into the record as a property without a
        // value.
        save.AddWithoutValue(element->Id(), ElementProperty::DeckId);
        save.Add(element->Id(), ElementProperty::BottomFace, cardState->BottomFace());
        save.Add(element->Id(), ElementProperty::Position, cardState->Position());
        save.Add(element->Id(), ElementProperty::Rotation, cardState->Rotation());
    }
    Popped = taken;
    Save(save);
    PopFromDeckNotification::Instance()->Notify(_deck, taken);
}

}  // namespace cv
