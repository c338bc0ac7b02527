/*
 * Copies incoming states, from records or from text, into the one record made at construction, so
 * a pointer taken from State keeps showing the table's current values.
 */
#include "model/elements/Table.h"

#include "model/states/ElementStateText.h"

namespace cv {

Table::Table() : _state(std::make_shared<TableStateInfo>()) {}

void Table::SetState(std::shared_ptr<ElementStateInfo> state) {
    if (!_state) return;
    // A given state leaves the scale as it was; SetTableState sets it afterwards.
    if (state) {
        _state->SetBottomFace(state->BottomFace());
        _state->SetPosition(state->Position());
        _state->SetRotation(state->Rotation());
        _state->SetDeckId(std::nullopt);
        _state->SetSeat(std::nullopt);
        _state->SetLocked(false);
    } else {
        _state->SetBottomFace(0);
        _state->SetDeckId(std::nullopt);
        _state->SetLocked(false);
        _state->SetPosition(Vector3());
        _state->SetRotation(Vector3());
        _state->SetScale(Vector3(1, 1, 1));
        _state->SetSeat(std::nullopt);
    }
}

void Table::SetTableState(const std::shared_ptr<ElementStateInfo>& state) {
    SetState(state);
    // SetState has already reset the scale for a null state.
    if (!state) return;
    auto table = std::dynamic_pointer_cast<TableStateInfo>(state);
    _state->SetScale(table ? table->Scale() : Vector3(1, 1, 1));
}

std::string Table::StateToString() const { return ElementStateText::WriteTable(*_state); }

void Table::StateFromString(std::optional<std::string_view> text) {
    if (!text) return;
    SetTableState(ElementStateText::ReadTable(*text));
    // Comes last, so that the values just read count among the accepted ones.
    _state->AcceptChanges();
}

}  // namespace cv
