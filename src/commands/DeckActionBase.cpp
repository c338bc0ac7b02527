#include "commands/DeckActionBase.h"

#include <algorithm>

#include "model/Deck.h"
#include "base/Errors.h"
#include "model/Model.h"
#include "model/Seat.h"

namespace cv {

DeckActionBase::DeckActionBase(std::shared_ptr<Deck> deck) : _deck(std::move(deck)) {
    if (!_deck) throw ArgumentNullException("deck");
    _model = _deck->Model();
    if (!_model) return;
    const auto& ids = _deck->Elements();
    for (const auto& element : _model->Elements())
        if (element && std::find(ids.begin(), ids.end(), element->Id()) != ids.end()) _members.push_back(element);
}

void DeckActionBase::ProcessSeatElements(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty() || !_model || !elements.front()) return;
    auto state = elements.front()->State();
    if (!state || !state->Seat()) return;
    for (const auto& seat : _model->Seats()) {
        if (seat && seat->PositionNo() == *state->Seat()) {
            seat->TransferToTable(&elements);
            return;
        }
    }
}

}  // namespace cv
