/*
 * Holds what the deck commands share. The members are resolved once, at construction, whereas
 * BeginSave reads the deck's list afresh; a command that changes the deck in between therefore
 * still has the former members at hand while it saves the new list.
 */
#include "commands/container/DeckActionBase.h"

#include "model/containers/Deck.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "commands/frame/NotificationValues.h"
#include "model/Model.h"
#include "model/players/Seat.h"

namespace cv {

DeckActionBase::DeckActionBase(std::shared_ptr<Deck> deck) : _deck(std::move(deck)) {
    if (!_deck) throw ArgumentNullException("deck");
    _model = _deck->Model();
    // A deck without a model leaves _members empty, and ProcessSeatElements then returns at once.
    if (!_model) return;
    _members = _model->ElementsWithIds(_deck->Elements());
}

void DeckActionBase::ProcessSeatElements(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty() || !_model || !elements.front()) return;
    auto state = elements.front()->State();
    // The seat is optional; this test is what allows the dereference below.
    if (!state || !state->Seat()) return;
    if (auto seat = NotificationValues::SeatAt(_model, *state->Seat())) seat->TransferToTable(&elements);
}

PartyStateSave DeckActionBase::BeginSave(std::string_view command) const {
    PartyStateSave save(_model, command);
    save.Add(_deck->Id(), ElementProperty::Elements, _deck->Elements());
    return save;
}

void DeckActionBase::Save(const PartyStateSave& save) const {
    if (!save.Enabled()) return;
    save.Send();
    Log::Debug("Saving deck element(s). Deck: '{0}', Total elements: '{1}'", _deck->Id(), _deck->Count());
}

}  // namespace cv
