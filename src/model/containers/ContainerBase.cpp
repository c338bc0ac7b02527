/*
 * Gives a container one state record for its whole life and changes its contents through commands.
 * State and text are copied into that record, never swapped in, so whoever holds it keeps seeing
 * current values. Push and the pops check the player's permission first, then pass the container
 * to a command that runs at once. Taking also needs the current player to hold the selection;
 * putting in does not.
 */
#include "model/containers/ContainerBase.h"

#include "commands/element/DeselectElementsAction.h"
#include "commands/container/PopElementsFromContainerAction.h"
#include "commands/container/PushElementsToContainerAction.h"
#include "model/states/ContainerStateText.h"
#include "base/Errors.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"

namespace cv {

ContainerBase::ContainerBase() : _state(std::make_shared<ContainerStateInfo>(this)) {}

ContainerBase::~ContainerBase() {
    // Another observer may have been set on the record meanwhile; only this container's own
    // registration is removed.
    if (_state && _state->Observer() == this) _state->SetObserver(nullptr);
}

// The child list is left alone in both branches; SetContainerState replaces it.
void ContainerBase::SetState(std::shared_ptr<ElementStateInfo> state) {
    if (!_state) return;
    if (!state) {
        _state->SetBottomFace(0);
        _state->SetDeckId(std::nullopt);
        _state->SetPosition(Vector3());
        _state->SetRotation(Vector3());
        _state->SetSeat(std::nullopt);
        _state->SetLocked(false);
        return;
    }
    _state->SetBottomFace(state->BottomFace());
    _state->SetDeckId(state->DeckId());
    _state->SetPosition(state->Position());
    _state->SetRotation(state->Rotation());
    _state->SetSeat(state->Seat());
    _state->SetLocked(state->Locked());
}

void ContainerBase::SetContainerState(const std::shared_ptr<ContainerStateInfo>& state) {
    SetState(state);
    _state->SetElements(state ? state->Elements() : std::vector<int32_t>{});
}

std::string ContainerBase::StateToString() const { return ContainerStateText::WriteContainer(*_state); }

void ContainerBase::StateFromString(std::optional<std::string_view> text) {
    if (!text) return;
    // A text that does not parse throws here, before the state is touched.
    auto state = ContainerStateText::Read(*text);
    SetContainerState(state);
    // Accepting must follow the copying, or the values just read would still count as changes.
    _state->AcceptChanges();
    _state->SetObserver(this);
}

bool ContainerBase::CanPush(const ElementList&) {
    throw NotImplementedException("CanPush is not implemented for this container kind.");
}

bool ContainerBase::CanPop() {
    return ModelExtensions::AbleInteract(Model()) && Id() >= 0 && AbleForControl();
}

// CanPush is not consulted here, so a caller that cares about element kinds has to ask it first.
bool ContainerBase::Push(const ElementList& elements) {
    if (!ModelExtensions::AbleInteract(Model())) return false;
    // A container that still has its temporary id is unknown to the service and the other
    // players; it takes nothing until it is numbered.
    if (Id() < 0) return false;
    if (!AbleForControl() || elements.empty()) return false;
    PushElementsToContainerAction(std::static_pointer_cast<ContainerBase>(Self()), elements).Execute();
    DeselectElementsAction(elements).Execute();
    return true;
}

std::optional<std::vector<int32_t>> ContainerBase::Pop() {
    if (!ModelExtensions::AbleInteract(Model())) return std::nullopt;
    return PopN(1);
}

std::optional<std::vector<int32_t>> ContainerBase::PopN(int32_t total) {
    if (!ModelExtensions::AbleInteract(Model())) return std::nullopt;
    // Select() is tried only when nobody holds the selection. If player 2 holds it and player 5 is
    // current, the step is skipped and the comparison below refuses.
    if (!SelectedBy() && !Select()) return std::nullopt;
    auto player = Model()->CurrentPlayer();
    if (!player || SelectedBy() != player->Id() || _state->Elements().empty()) return std::nullopt;
    PopElementsFromContainerAction action(std::static_pointer_cast<ContainerBase>(Self()), total);
    action.Execute();
    return action.Popped;
}

std::optional<std::vector<int32_t>> ContainerBase::PopNFromBack(int32_t) { return std::nullopt; }

}  // namespace cv
