/*
 * Gathers a deck's model and members once, at construction, and gives derived commands a way to
 * return seat elements to the table.
 */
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
    // A deck outside a model leaves the member list empty.
    if (!_model) return;
    _members = _model->ElementsWithIds(_deck->Elements());
}

void DeckActionBase::ProcessSeatElements(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty() || !_model || !elements.front()) return;
    // The first element's seat stands for the whole list, so callers should pass elements of one
    // seat.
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
