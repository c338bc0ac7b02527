#include "commands/PushElementsToDeckAction.h"

#include <algorithm>

#include "model/Deck.h"
#include "model/Log.h"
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
        if (std::find(members.begin(), members.end(), id) != members.end()) continue;
        if (std::find(added.begin(), added.end(), id) != added.end()) continue;
        added.push_back(id);
    }
    bool append = (state->BottomFace() == 0) != _toBack;
    if (append) members.insert(members.end(), added.begin(), added.end());
    else members.insert(members.begin(), added.begin(), added.end());
    state->SetElements(std::move(members));

    std::vector<int32_t> changed;
    for (const auto& element : _elements) {
        if (!element || !element->State()) continue;
        int32_t id = element->Id();
        if (std::find(added.begin(), added.end(), id) == added.end()) continue;
        if (std::find(changed.begin(), changed.end(), id) != changed.end()) continue;
        changed.push_back(id);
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
