/*
 * Models an area that belongs to a seat colour and is hidden or visible depending on its bottom
 * face. Toggling the content therefore means running a flip command on the area itself. During
 * play only a player whose seat has the area's colour may interact with it, while moving and
 * rotating are confined to setup and preview.
 */
#include "model/containers/HiddenArea.h"

#include "commands/state/FlipElementsAction.h"
#include "model/Config.h"
#include "model/states/ElementStateText.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

HiddenArea::HiddenArea() : _state(std::make_shared<HiddenAreaStateInfo>()) {}

// The seat colour is not part of the general state and stays as it was; SetHiddenAreaState copies
// it separately.
void HiddenArea::SetState(std::shared_ptr<ElementStateInfo> state) {
    if (!_state) return;
    if (state) {
        _state->SetBottomFace(state->BottomFace());
        _state->SetDeckId(state->DeckId());
        _state->SetPosition(state->Position());
        _state->SetRotation(state->Rotation());
        _state->SetSeat(state->Seat());
        _state->SetLocked(state->Locked());
    } else {
        _state->SetBottomFace(0);
        _state->SetLocked(false);
        _state->SetDeckId(std::nullopt);
        _state->SetPosition(Vector3());
        _state->SetRotation(Vector3());
        _state->SetSeat(std::nullopt);
    }
}

void HiddenArea::SetHiddenAreaState(const std::shared_ptr<HiddenAreaStateInfo>& state) {
    SetState(state);
    if (state) _state->SetSeatColor(state->SeatColor());
}

std::string HiddenArea::StateToString() const { return ElementStateText::WriteHiddenArea(*_state); }

void HiddenArea::StateFromString(std::optional<std::string_view> text) {
    if (!text) return;
    auto state = ElementStateText::ReadHiddenArea(*text);
    // Text that yields no record leaves the area untouched, whereas a container is reset by such
    // text.
    if (!state) return;
    SetHiddenAreaState(state);
    _state->AcceptChanges();
}

// Only face 1 means hidden; 0 and any other value count as visible.
cv::HiddenAreaState HiddenArea::CurrentState() const {
    return _state->BottomFace() == 1 ? cv::HiddenAreaState::Hidden : cv::HiddenAreaState::Visible;
}

// Stores the colour, not the seat number, taken from the first seat that matches. Empty seat
// entries are skipped, and the colour stays unchanged when no seat has the number.
void HiddenArea::AssignSeat(int32_t seatNumber) {
    auto* model = Model();
    if (!model) return;
    for (const auto& seat : model->Seats()) {
        if (seat && seat->PositionNo() == seatNumber) {
            _state->SetSeatColor(seat->Color());
            return;
        }
    }
}

// The result is false whether or not the flip ran, so it cannot be used to tell if the content was
// toggled.
bool HiddenArea::ToggleShowContent() {
    if (AllowInteract()) FlipElementsAction({Self()}, std::nullopt).Execute();
    return false;
}

bool HiddenArea::Remove() { return RemoveInSetupMode(); }

bool HiddenArea::AllowSelect() { return Config::Instance().IsMobile(); }

bool HiddenArea::AllowInteract() {
    if (!Element::AllowInteract()) return false;
    auto mode = Model()->Mode();
    // In setup and preview the owner's colour is not asked for; in other modes a player without a
    // seat is refused.
    if (mode == ModelMode::Setup || mode == ModelMode::Preview) return true;
    auto player = CurrentPlayer();
    return player && player->Seat() && player->Seat()->Color() == _state->SeatColor();
}

bool HiddenArea::AllowMove() {
    if (!Element::AllowMove()) return false;
    auto mode = Model()->Mode();
    return mode == ModelMode::Setup || mode == ModelMode::Preview;
}

// Preview allows rotation without asking the base rules, setup defers to them, and every other
// mode refuses. AllowMove differs in applying the base rules in preview too.
bool HiddenArea::AllowRotate() {
    auto* model = Model();
    if (!model) return false;
    if (model->Mode() == ModelMode::Preview) return true;
    if (model->Mode() == ModelMode::Setup) return Element::AllowRotate();
    return false;
}

bool HiddenArea::AllowLockSwitch() { return false; }
bool HiddenArea::AllowFlip() { return false; }
bool HiddenArea::Lock() { return false; }
bool HiddenArea::Show() { return false; }
bool HiddenArea::Hide(bool) { return false; }

}  // namespace cv
