/*
 * Implements what table elements share: ids, manifest, behaviour rules, state text, permission
 * queries and the operations built on them. An operation typically checks permission, returns
 * false on refusal and otherwise runs a command on Self(). The queries build on each other:
 * AllowSelect feeds InteractCheck in the play modes, and AllowMove, AllowRotate and AllowFlip end
 * in AllowInteract. Behaviour rules restrict the player only in the play modes, while duplicating
 * and scaling need Setup. Many methods dereference State() unchecked, so a subclass that overrides
 * it must return a record.
 */
#include "model/elements/Element.h"

#include <algorithm>

#include "commands/state/ChangeElementVisibilityAction.h"
#include "commands/element/DeselectElementsAction.h"
#include "commands/element/DragReleaseElementAction.h"
#include "commands/element/DropElementAction.h"
#include "commands/element/DuplicateElementAction.h"
#include "commands/state/FlipElementAction.h"
#include "commands/state/LockElementsAction.h"
#include "commands/element/MoveElementAction.h"
#include "commands/element/RemoveElementAction.h"
#include "commands/element/SelectElementsAction.h"
#include "commands/element/SetElementAnimationStateAction.h"
#include "commands/state/SetElementFaceAction.h"
#include "commands/element/SyncPositionElementAction.h"
#include "model/Config.h"
#include "model/states/ElementStateText.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/elements/MagneticPoint.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "model/Utils.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {

bool IsOneOf(GameElementType type, std::initializer_list<GameElementType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Virtual calls made here reach Element's own versions, so a subclass with its own record, such as
// Counter, has to create it in its own constructor.
Element::Element() : _behaviour(DefaultBehaviour()) {
    if (!State()) SetState(std::make_shared<ElementStateInfo>());
    UpdateRotation();
}

const std::shared_ptr<BehaviourInfo>& Element::DefaultBehaviour() {
    // Most elements of a table keep the default: one record for all of them instead of one
    // each (it holds ten count lists). Never destroyed, so an element that outlives the
    // others at exit still reads it.
    static const auto* record = new std::shared_ptr<BehaviourInfo>(std::make_shared<BehaviourInfo>());
    return *record;
}

// Copy on write: the shared default is recognised by its pointer and cloned before it is handed
// out, so a change made through the result cannot reach elements still on the default. Code that
// only reads should use _behaviour, which keeps the sharing.
const std::shared_ptr<BehaviourInfo>& Element::Behaviour() {
    if (_behaviour == DefaultBehaviour()) _behaviour = std::make_shared<BehaviourInfo>(*_behaviour);
    return _behaviour;
}

void Element::SetManifest(std::shared_ptr<ManifestInfo> manifest) {
    _manifest = std::move(manifest);
    // The turning step depends on both manifest and behaviour, which may be set in either order,
    // so each setter updates it.
    UpdateRotation();
}

// The old id is read before the write; afterwards Id() could already give the new one, and the
// model would be told the wrong former id.
void Element::SetId(std::optional<int32_t> id) {
    int32_t oldId = Id();
    _id = id;
    if (_model) _model->ElementIdsChanged(*this, oldId, _temporarlyId);
}

void Element::SetTemporarlyId(int32_t id) {
    int32_t oldId = Id();
    int32_t oldTemporarlyId = _temporarlyId;
    _temporarlyId = id;
    if (_model) _model->ElementIdsChanged(*this, oldId, oldTemporarlyId);
}

void Element::SetBehaviour(std::shared_ptr<BehaviourInfo> behaviour) {
    // No behaviour is the default behaviour, so every permission query reads the same rules.
    _behaviour = behaviour ? std::move(behaviour) : DefaultBehaviour();
    UpdateRotation();
}

// Fills in a turning step only where the behaviour has none: 60 degrees for a hexagonal form, 90
// for other forms. A step of 1 or more is kept, and without a manifest nothing is decided.
void Element::UpdateRotation() {
    // The default turns by 90 degrees, so the shared record is never written here.
    if (!_manifest || _behaviour->Rotation() >= 1) return;
    _behaviour->SetRotation(_manifest->ElementForm == GameElementForm::Hexagonal ? 60 : 90);
}

// State

std::string Element::StateToString() const { return ElementStateText::Write(*State()); }

void Element::StateFromString(std::optional<std::string_view> text) {
    if (!text) return;
    auto state = ElementStateText::Read(*text);
    if (!state) return;
    SetState(state);
    // State() is asked again because an override of SetState may copy into its own record, as
    // Counter's does; the record in use is the one to accept, not the parsed one.
    State()->AcceptChanges();
}

// True means that no parse error occurred, not that a state was applied: a null text also gives
// true. Exceptions other than JsonParseError pass through to the caller.
bool Element::TryStateFromString(std::optional<std::string_view> text) {
    try {
        StateFromString(text);
        return true;
    } catch (const JsonParseError& error) {
        Log::Error(Format("Failed to read the state of element '{0}' (description '{1}'). The element keeps its "
                          "default state.",
                          Id(), _manifest ? _manifest->ElementId : 0),
                   error);
        return false;
    }
}

bool Element::IsVisible() const { return State()->IsVisible(); }
bool Element::IsLocked() const { return State()->Locked(); }
bool Element::SimulatePhysics() const { return State()->SimulatePhysics(); }

// False when there is no current player, even if nobody has selected the element.
bool Element::IsSelectedByCurrentUser() const {
    auto player = CurrentPlayer();
    return player && _selectedBy && *_selectedBy == player->Id();
}

// Helpers

std::shared_ptr<Player> Element::CurrentPlayer() const { return _model ? _model->CurrentPlayer() : nullptr; }

bool Element::CurrentPlayerMayAct() const { return ModelExtensions::AbleInteract(_model); }

// Setup is not a play mode, so the behaviour restrictions below do not apply there.
bool Element::InPlayMode() const {
    if (!_model) return false;
    auto mode = _model->Mode();
    return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame;
}

// Permission checks

bool Element::AbleForControl() const {
    if (!_controlledBy) return true;
    auto player = CurrentPlayer();
    return player && IsControlledBy(player->Id());
}

bool Element::IsControlledBy(int32_t id) const { return _controlledBy && *_controlledBy == id; }

bool Element::AllowSelect() {
    if (!_model) return false;
    // In Demo mode a player without a seat may not even select.
    if (_model->Mode() == ModelMode::Demo) {
        auto player = CurrentPlayer();
        if (!player || !player->Seat()) return false;
    }
    if (InPlayMode() && !_behaviour->AllowSelect) return false;
    if (!CurrentPlayerMayAct()) return false;
    return AbleForControl();
}

bool Element::AllowDeselect() {
    if (!_model) return false;
    auto player = CurrentPlayer();
    return player && _selectedBy && *_selectedBy == player->Id();
}

// The play modes add two demands, a selectable element and a seated player. The remaining tests
// hold in every mode: the player may act, the id is not negative and nobody else controls the
// element. The lock counts only when checkLocked is set.
bool Element::InteractCheck(bool checkLocked) {
    if (!_model) return false;
    if (InPlayMode()) {
        if (!AllowSelect()) return false;
        auto player = CurrentPlayer();
        if (!player || !player->Seat()) return false;
    }
    if (!CurrentPlayerMayAct() || Id() < 0) return false;
    if (checkLocked && State()->Locked()) return false;
    return AbleForControl();
}

bool Element::AllowInteract() { return InteractCheck(true); }

bool Element::AllowInteractLocked() { return InteractCheck(false); }

bool Element::AllowMove() {
    if (!_model) return false;
    if (InPlayMode() && (!_behaviour->AllowMove || !AllowSelect())) return false;
    return AllowInteract();
}

// In the play modes a turning step of 0 forbids rotation even when the behaviour allows it.
bool Element::AllowRotate() {
    if (!_model) return false;
    if (InPlayMode() && (!_behaviour->AllowRotate || _behaviour->Rotation() == 0 || !AllowSelect())) return false;
    // AllowInteract is virtual, so the separate lock test holds even where an override ignores the
    // lock.
    return AllowInteract() && !State()->Locked();
}

bool Element::AllowFlip() {
    if (!AllowSelect()) return false;
    Log::Debug("<color=red>Restriction: <color=orange>AllowFlip</color></color>");
    // A behaviour that forbids flipping binds only the listed kinds. A bag, for instance, goes on
    // to the interaction check. GetElementType resolves a random element to its inner kind first.
    if (InPlayMode() && !_behaviour->AllowFlip &&
        IsOneOf(GetElementType(), {GameElementType::Cards, GameElementType::Tiles, GameElementType::Tokens,
                                   GameElementType::VerticalTokens, GameElementType::GamePieces,
                                   GameElementType::Dice, GameElementType::Musicboxes}))
        return false;
    return AllowInteract() && !State()->Locked();
}

// Does not test the lock itself, since a locked element must still pass here to be unlocked.
bool Element::AllowLockSwitch() {
    if (!AllowSelect()) return false;
    if (InPlayMode() && !_behaviour->AllowChangeLock) {
        // Matched by name, so such a piece is refused whatever its element type is.
        if (_manifest && _manifest->ElementName.find("Meeple") != std::string::npos) return false;
        if (IsOneOf(GetElementType(),
                    {GameElementType::Cards, GameElementType::Tiles, GameElementType::Tokens,
                     GameElementType::VerticalTokens, GameElementType::GamePieces, GameElementType::Bags,
                     GameElementType::Dice, GameElementType::Musicboxes, GameElementType::Counters,
                     GameElementType::PictureCounters}))
            return false;
    }
    if (!_model || !CurrentPlayerMayAct()) return false;
    // A selection held by another player blocks the switch; an unselected element is open.
    if (_selectedBy) {
        auto player = CurrentPlayer();
        return player && *_selectedBy == player->Id();
    }
    return true;
}

// Selection

bool Element::Select() {
    // On refusal the result still tells whether the current player already holds the element.
    if (!AllowSelect()) return IsSelectedByCurrentUser();
    SelectElementsAction({Self()}).Execute();
    return true;
}

bool Element::Deselect() {
    // On refusal the result is true if nobody holds the element, as there is nothing left to
    // release.
    if (!AllowDeselect()) return !_selectedBy.has_value();
    DeselectElementsAction({Self()}).Execute();
    return true;
}

// Makes sure the current player holds the element before an operation changes it. An existing
// selection decides at once: the player's own passes, another's fails. Otherwise Select is tried.
bool Element::ClaimSelection(bool strict) {
    auto player = CurrentPlayer();
    if (_selectedBy) return player && *_selectedBy == player->Id();
    if (!Select()) return false;
    if (_selectedBy) return player && *_selectedBy == player->Id();
    // Select succeeded but no holder is recorded yet. Strict callers such as ChangeLock stop here;
    // Remove, Duplicate and the scale checks go on.
    return !strict;
}

// Commands

bool Element::SetAnimationState(ElementAnimationState state) {
    if (!CurrentPlayerMayAct()) return false;
    SetElementAnimationStateAction(Self(), state).Execute();
    return true;
}

bool Element::Move(const Vector3& position) {
    if (!AllowMove()) return false;
    MoveElementAction(Self(), position).Execute();
    return true;
}

bool Element::Remove() {
    if (!CurrentPlayerMayAct() || !ClaimSelection(false)) return false;
    auto mode = _model->Mode();
    bool isDeck = _manifest && _manifest->ElementType == GameElementType::Decks;
    // Setup may remove elements of every type, Game and DemoGame only decks, and Demo nothing.
    if (mode != ModelMode::Setup && !((mode == ModelMode::Game || mode == ModelMode::DemoGame) && isDeck))
        return false;
    RemoveElementAction(Self()).Execute();
    return true;
}

// Unlike Remove, this claims no selection, so it also works on an element that another player
// holds.
bool Element::RemoveInSetupMode() {
    if (!CurrentPlayerMayAct() || _model->Mode() != ModelMode::Setup) return false;
    RemoveElementAction(Self()).Execute();
    return true;
}

bool Element::Duplicate() {
    if (!CurrentPlayerMayAct() || !ClaimSelection(false)) return false;
    if (_model->Mode() != ModelMode::Setup) return false;
    DuplicateElementAction(Self()).Execute();
    return true;
}

bool Element::ScaleChecks() {
    return CurrentPlayerMayAct() && ClaimSelection(false) && _model->Mode() == ModelMode::Setup;
}

// Percentage scaling multiplies the current size, so a scale of zero on all three axes could never
// grow; it becomes one first. A zero on a single axis is left alone.
void Element::FixZeroScale() {
    auto state = State();
    const Vector3& scale = state->Scale();
    if (scale.X == 0 && scale.Y == 0 && scale.Z == 0) {
        state->SetScale(Vector3(1, 1, 1));
        Log::Warn("<color=red>SetScale: <color=orange> zero to one</color> current scale is " +
                  state->Scale().ToString() + "</color>");
    }
}

// The percentage is relative to the current scale, so calls compound: 10 takes 1 to 1.1, and
// another 10 takes it to about 1.21. Zero is a reset to 1 on every axis, not a change of nothing.
bool Element::SetScale(int32_t additiveScalePercent) {
    if (!ScaleChecks()) return false;
    FixZeroScale();
    auto state = State();
    if (additiveScalePercent == 0) {
        state->SetScale(Vector3(1, 1, 1));
        return true;
    }
    // For 50 the factor is 0.5, so an axis at 2 becomes 3; for -50 it becomes 1.
    float f = static_cast<float>(additiveScalePercent) * 0.01f;
    Vector3& scale = state->MutableScale();
    Vector3 before = scale;
    scale.X = before.X + f * before.X;
    scale.Y = before.Y + f * before.Y;
    // A flat element keeps its thickness: only its outline grows.
    bool flat = _manifest && (_manifest->Representation == RepresentationType::FlatReconstruction ||
                              _manifest->Representation == RepresentationType::MultiTexture);
    if (!flat) scale.Z = before.Z + f * before.Z;
    Log::Warn("<color=red>SetScale: <color=orange>" + Format("{0}", additiveScalePercent) +
              "</color> current scale is " + state->Scale().ToString() + "</color>");
    return true;
}

// Sets the scale outright. All three axes are taken as given, so a flat element's thickness
// changes here too.
bool Element::SetScaleTo(const Vector3& scaleValue) {
    if (!ScaleChecks()) return false;
    FixZeroScale();
    auto state = State();
    Vector3& scale = state->MutableScale();
    scale.X = scaleValue.X;
    scale.Y = scaleValue.Y;
    scale.Z = scaleValue.Z;
    Log::Warn("<color=red>SetScale: <color=orange>" + scaleValue.ToString() + "</color> current scale is " +
              state->Scale().ToString() + "</color>");
    return true;
}

bool Element::Rotate(const Vector3&) { throw NotImplementedException("Rotate method obsolete."); }

// True means that the player may act; the command runs only if that player also holds the
// selection.
bool Element::DragRelease() {
    if (!CurrentPlayerMayAct()) return false;
    if (IsSelectedByCurrentUser()) DragReleaseElementAction(Self()).Execute();
    return true;
}

// Both values are needed for a drop; with either one missing nothing runs, yet the result is still
// true.
bool Element::Drop(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation) {
    if (!CurrentPlayerMayAct()) return false;
    if (position && rotation) DropElementAction(Self(), *position, *rotation).Execute();
    return true;
}

// Stricter than Drop: a player who does not hold the selection gets false.
bool Element::SyncPosition(const std::optional<Vector3>& position, const std::optional<Vector3>& rotation) {
    if (!CurrentPlayerMayAct() || !IsSelectedByCurrentUser()) return false;
    if (position && rotation) SyncPositionElementAction(Self(), *position, *rotation).Execute();
    return true;
}

std::shared_ptr<Element> Element::RepresentativeElement() {
    if (!_manifest) return nullptr;
    return Self();
}

uint8_t Element::CalculateNewFlipFace() { return State()->BottomFace() == 0 ? 1 : 0; }

// Checks control only; AllowFlip is a separate query. Asking for the face already down counts as
// success and runs no command.
bool Element::Flip(uint8_t bottomFace) {
    if (!AbleForControl()) return false;
    if (bottomFace != State()->BottomFace()) FlipElementAction(Self(), bottomFace).Execute();
    return true;
}

// Follows the same rules as Flip but runs the command that sets a face.
bool Element::SetFace(uint8_t bottomFace) {
    if (!AbleForControl()) return false;
    if (bottomFace != State()->BottomFace()) SetElementFaceAction(Self(), bottomFace).Execute();
    return true;
}

bool Element::Show() {
    if (!CurrentPlayerMayAct()) return false;
    ChangeElementVisibilityAction(Self(), true, false).Execute();
    return true;
}

bool Element::Hide(bool forOthersOnly) {
    if (!CurrentPlayerMayAct()) return false;
    ChangeElementVisibilityAction(Self(), false, forOthersOnly).Execute();
    return true;
}

bool Element::ChangeLock(bool locked) {
    if (!CurrentPlayerMayAct() || !AllowLockSwitch()) return false;
    // Already in the wanted state: success without claiming the selection or running a command.
    if (State()->Locked() == locked) return true;
    // The strict claim requires the selection to be recorded for this player before the lock
    // command runs.
    if (!ClaimSelection(true)) return false;
    LockElementsAction(locked, {Self()}).Execute();
    return true;
}

bool Element::Lock() { return ChangeLock(true); }

bool Element::Unlock() { return ChangeLock(false); }

bool Element::StopSimulation() {
    if (!_model) return false;
    return ModelExtensions::StopPhysics(_model, {Self()});
}

// Other operations

void Element::ElementPoped(const std::shared_ptr<Player>& initiatedBy) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementPopedEvent>(Self(), initiatedBy));
}

// Accepts a patch only for the same element id and copies just the shape-related fields. The
// manifest is changed in place, so every holder of the same record sees the new values.
void Element::PatchManifest(const std::shared_ptr<ManifestInfo>& patch) {
    if (!patch || !_manifest || patch->ElementId != _manifest->ElementId) return;
    _manifest->FlatReconstruction = patch->FlatReconstruction;
    _manifest->FlatReconstruction2 = patch->FlatReconstruction2;
    _manifest->FlatReconstructionCollider = patch->FlatReconstructionCollider;
    _manifest->ModelReconstruction = patch->ModelReconstruction;
    _manifest->FrontMagneticMap = patch->FrontMagneticMap;
    _manifest->AdvancedCollider = patch->AdvancedCollider;
    // Recomputed last, because the points are derived from the manifest just patched.
    _magneticPoints = Utils::GetMagneticPoints(_manifest);
}

// A random element reports the kind it stands for, and throws if its manifest lacks that
// information. Without a manifest the answer is Any.
GameElementType Element::GetElementType() const {
    if (!_manifest) return GameElementType::Any;
    if (_manifest->ElementType != GameElementType::RandomElement) return _manifest->ElementType;
    if (!_manifest->RandomElementInfo)
        throw InvalidOperationException("Random element manifest has no RandomElementType value.");
    return _manifest->RandomElementInfo->ElementsType;
}

GameElementType Element::GetElementType(const Element* element) {
    return element ? element->GetElementType() : GameElementType::Any;
}

// Here the random element information wins whenever it is present, and its absence does not throw.
// Kinds other than GamePieces give Unknown.
GamePiecesType Element::GetElementSubType() const {
    if (!_manifest) return GamePiecesType::Unknown;
    auto kind = _manifest->RandomElementInfo ? _manifest->RandomElementInfo->ElementsType : _manifest->ElementType;
    return kind == GameElementType::GamePieces ? _manifest->GamePiecesType : GamePiecesType::Unknown;
}

GamePiecesType Element::GetElementSubType(const Element* element) {
    return element ? element->GetElementSubType() : GamePiecesType::Unknown;
}

}  // namespace cv
