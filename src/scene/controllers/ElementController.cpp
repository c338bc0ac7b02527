/*
 * Turns pointer drags, keys and per-frame ticks into moves, rotations, flips, rolls and drops of
 * the table's elements. A drag start selects and takes control of a group, drag events give that
 * group its target point or angle, the frame update carries it there, and the drag end hands it
 * back to physics. Which elements belong to the group is not stored between events: it is found
 * again each time from the model's control marks and the moving or rotating state of the scene
 * objects. Init must run before events arrive, and deck and bag controllers get the first say at a
 * drop. The fixed step feeds the simulation and reports moves to the model at a limited rate,
 * while stopping and dropping simulated elements is left to the master.
 */
#include "scene/controllers/ElementController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/EngineExtensions.h"
#include "core/audio/IAudioManager.h"
#include "core/input/HotKeys.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/input/InputReciever.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/containers/Deck.h"
#include "model/containers/HiddenArea.h"
#include "model/containers/IContainer.h"
#include "model/elements/Dice.h"
#include "model/elements/PictureCounter.h"
#include "model/players/Player.h"
#include "model/states/ElementStateInfo.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"
#include "scene/ISceneUtil.h"
#include "scene/controllers/BagController.h"
#include "scene/controllers/DeckController.h"
#include "scene/controllers/IElementHover.h"
#include "scene/controllers/SceneController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneDice.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ISceneView.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {
// The grabbed elements lift this many pixels up and to the left of the finger.
constexpr float ReferenceOffset = 75;
constexpr const char* SelectAlias = "Select";
constexpr const char* TurnAlias = "Turn";
constexpr const char* PutAlias = "Put";
constexpr const char* DragHelperAlias = "ElementStartDragHelperEvent";

// The throttle and the per-element delays in UpdateElements both use this clock, so their times
// can be subtracted from each other.
float Now() { return static_cast<float>(Runtime::Instance().Time()); }

// The element must already be owned by a shared pointer, because shared_from_this throws
// otherwise.
std::shared_ptr<SceneElement> Held(SceneElement& element) {
    return std::static_pointer_cast<SceneElement>(element.shared_from_this());
}

// A null element, or one without a domain element, counts as not allowed, so lists with gaps can
// be passed straight in.
bool Allows(SceneElement* element, bool (Element::*allow)()) {
    auto domain = element ? element->DomainElement() : nullptr;
    return domain && (domain.get()->*allow)();
}

// Keeps the order of the input. What comes back has passed Allows, so callers use its
// DomainElement() without a null check.
std::vector<SceneElement*> Filter(const std::vector<SceneElement*>& elements, bool (Element::*allow)()) {
    std::vector<SceneElement*> kept;
    for (SceneElement* element : elements)
        if (Allows(element, allow)) kept.push_back(element);
    return kept;
}


// Reads the yaw from the model's state, not from the scene transform, and gives 0 when there is no
// state. Rotation steps are therefore added to the value that the model holds.
float StateYaw(const SceneElement& element) {
    auto domain = element.DomainElement();
    auto state = domain ? domain->State() : nullptr;
    return state ? state->Rotation().Y : 0;
}

// The pivot takes the point's own height, so the turn never lifts or lowers it: a point at height
// 5 turned about a pivot at height 1 circles at height 5.
Vec3 AboutVertical(const Vec3& point, const Vec3& pivot, float degrees) {
    return EngineExtensions::RotateAroundPivot(point, Vec3(pivot.x, point.y, pivot.z), Vec3(0, degrees, 0));
}

bool Contains(const std::vector<SceneElement*>& list, const SceneElement* element) {
    return std::find(list.begin(), list.end(), element) != list.end();
}
}  // namespace

ElementController::ElementController(Dependencies dependencies) : _d(std::move(dependencies)) {}

// The handlers registered in Init capture a raw this, so they have to be gone before the object
// is.
ElementController::~ElementController() { Cleanup(); }

// May be called again: Cleanup first drops the handlers of an earlier Init, which would otherwise
// each run twice per signal.
void ElementController::Init() {
    Log::Debug("Initializing element move controller");
    Cleanup();
    _initialized = true;
    // Null when the scene view does not implement the dispatcher. The pointer events then stay
    // unconnected, while the frame, physics and focus signals below are still listened to.
    _sceneEvents = dynamic_cast<IInputDispatcher*>(_d.SceneView.get());
    auto listen = [this](auto& signal, auto handler) { _listeners.Listen(signal, std::move(handler)); };
    using Receiver = std::shared_ptr<InputReciever>;
    if (_sceneEvents) {
        listen(_sceneEvents->InputOnHover(), [this](const Receiver& t, const bool& over) { HandleViewOnHover(t, over); });
        listen(_sceneEvents->InputOnDragOut(), [this](const Receiver&, const std::shared_ptr<GameObject>&) {
            if (ILocalCursor* cursor = _d.GameScene ? _d.GameScene->LocalCursor() : nullptr) cursor->SetUnlocked();
        });
        listen(_sceneEvents->InputOnDragStart(), [this](const Receiver& t, const Vec2& at) { HandleViewOnDragStart(t, at); });
        listen(_sceneEvents->InputOnDrag(), [this](const Receiver& t, const Vec2& delta) { HandleViewOnDrag(t, delta); });
        listen(_sceneEvents->InputOnDragEnd(), [this](const Receiver& t) { HandleViewOnDragEnd(t); });
    }
    if (_d.SceneView) {
        listen(_d.SceneView->OnUpdate(), [this](const float& dt) { HandleViewUpdate(dt); });
        listen(_d.SceneView->OnFixedUpdate(), [this](const float&) { HandleFixedUpdate(); });
        listen(_d.SceneView->OnFocusChanged(), [this](const bool& focus) { HandleFocusChange(focus); });
    }
    if (IElementHover* hover = _d.GameScene ? _d.GameScene->Hover() : nullptr) {
        listen(hover->ElementOnSetHover(), [this](const std::shared_ptr<SceneElement>& e) { HandleSetHover(e); });
        listen(hover->ElementOnResetHover(), [this](const std::shared_ptr<SceneElement>& e) { HandleResetHover(e); });
    }
    if (_d.RotateElement)
        listen(*_d.RotateElement,
               [this](const std::shared_ptr<SceneElement>& t, const float& angle) { HandleRotateElement(t, angle); });
    if (_d.DropElements) listen(*_d.DropElements, [this] { ReleaseElements(); });
}

// The flag makes a second call do nothing, so Init, the destructor and outside callers need not
// know whether it already ran.
void ElementController::Cleanup() {
    if (!_initialized) return;
    _initialized = false;
    _listeners.RemoveAll();
}

// ---- Gates ----------------------------------------------------------------------------------

bool ElementController::MayInteract() const { return _d.GameScene && ModelExtensions::AbleInteract(_d.DomainModel); }

// On mobile a second finger blocks dragging, while a count of 0 still passes, as can happen once
// the last finger has lifted. A true result also proves that the input manager exists, which the
// drag handlers rely on when they read the touch position.
bool ElementController::IsPrimaryPointer() const {
    if (!_d.InputManager) return false;
    return Config::Instance().IsMobile() ? _d.InputManager->TouchCount() < 2 : _d.InputManager->CurrentTouchId() == -1;
}

// Read only with a current player: without one (a preview, a player not known yet) nobody
// here is the master.
bool ElementController::IsMaster() const {
    const auto& player = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
    return player && player->IsMaster();
}

// HandleKeys starts its actions from KeyDown; KeyHeld serves for modifiers such as Ctrl and Shift.
bool ElementController::KeyDown(KeyCode key) const { return _d.InputManager && _d.InputManager->GetKeyDown(key); }
bool ElementController::KeyHeld(KeyCode key) const { return _d.InputManager && _d.InputManager->GetKey(key); }

void ElementController::PlayError() {
    if (IAudioManager* audio = _d.GameScene ? _d.GameScene->AudioManager() : nullptr)
        audio->PlaySystemSound(SystemSounds::Error);
}

// Refills out with the scene objects that pass the test, walking the model and skipping elements
// that have no scene object. With controlled set, the current player must control the element, and
// without a current player the list stays empty. Most callers share _frameElements as the buffer,
// so a loop over that buffer must not call anything that collects into it again.
template <class Test>
void ElementController::Collect(std::vector<SceneElement*>& out, bool controlled, Test&& test) const {
    out.clear();
    IGameElements* elements = _d.GameScene ? _d.GameScene->Elements() : nullptr;
    if (!elements || !_d.DomainModel) return;
    const auto& player = _d.DomainModel->CurrentPlayer();
    if (controlled && !player) return;
    // The 0 is never compared with anything: a missing player has already returned when controlled
    // is set, and without it the id is not read.
    const int32_t playerId = player ? player->Id() : 0;
    _d.DomainModel->ForEachElement([&](const std::shared_ptr<Element>& element) {
        if (controlled && !element->IsControlledBy(playerId)) return;
        if (SceneElement* scene = elements->GetById(element->Id()); scene && test(*scene)) out.push_back(scene);
    });
}

// ---- Drag -----------------------------------------------------------------------------------

void ElementController::HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& start) {
    // The deck pops its take count for dragging before anything here looks at the selection.
    if (_d.DeckController) _d.DeckController->HandleViewOnDragStart(target, start);
    // These gates come after the deck call, so the deck controller hears of drag starts that are
    // ignored here and has to make its own checks.
    if (!MayInteract() || !IsPrimaryPointer()) return;
    IGameScene& scene = *_d.GameScene;
    SceneElement* element = scene.GetSceneElement(target.get());
    auto domain = element ? element->DomainElement() : nullptr;
    // Either permission is enough here, since the same gesture moves or, with Ctrl, rotates.
    // TakeToMove and TakeToRotate filter for the one they need.
    if (!domain || !(domain->AllowMove() || domain->AllowRotate())) return;
    ILocalCursor* cursor = scene.LocalCursor();
    if (cursor) cursor->HideAll();
    Model* model = _d.DomainModel;

    // An element that is already selected skips this block, so dragging it keeps the whole
    // selection together.
    if (!domain->IsSelected() && !domain->IsLocked() && domain->AllowMove()) {
        const GameElementType kind = IGameScene::KindOf(domain.get());
        if (kind == GameElementType::Decks || kind == GameElementType::Bags) {
            // The deck and bag controllers supply what is dragged out of a container.
            auto* container = dynamic_cast<IContainer*>(domain.get());
            // An empty container starts no drag. For a filled one _isMoving is set but _grabbed is
            // not, so EndOrphanedDrag leaves this drag alone and the drag end clears the flag.
            if (container && container->Count() >= 1) {
                _isMoving = true;
                if (cursor) cursor->SetCursorState(LocalCursorState::Drag);
                domain->SetAnimationState(ElementAnimationState::Drag);
            }
            scene.DispatchCollisions();
            return;
        }
        Log::Local(LogLevel::Debug, "SHOW ELEMENTS ACTIONS!");
        if (_d.ShowElementActions) _d.ShowElementActions->Dispatch(Held(*element));
        // The old selection goes before the new element is selected: with A and B selected, a drag
        // on C leaves C alone selected.
        auto selected = DomainModelExtensions::GetSelected(model);
        if (!selected.empty()) ModelExtensions::DeselectElements(model, selected);
        domain->Select();
        if (IAudioManager* audio = scene.AudioManager())
            audio->PlayNetworkElementSoundByAlias(SelectAlias, domain->RepresentativeElement());
    }

    // Read again because the block above may just have replaced the selection.
    const auto selected = DomainModelExtensions::GetSelected(model);
    if (std::find(selected.begin(), selected.end(), domain) != selected.end()) {
        ModelExtensions::ElementList stacked;
        IGameElements* elements = scene.Elements();
        // Whatever lies on a selected element joins the selection, so that it is carried along.
        // The additions are gathered first and selected after the loop, which keeps the list being
        // walked fixed.
        for (const auto& one : selected)
            if (SceneElement* sceneOne = elements ? elements->GetById(one->Id()) : nullptr)
                for (auto& laying : IGameScene::DomainElementsOf(scene.CollectLayingOn(*sceneOne, false))) stacked.push_back(std::move(laying));
        if (!stacked.empty()) ModelExtensions::SelectElements(model, stacked);
        // Set even when nothing was stacked. For a card carrying two tokens three elements are
        // released, so the single-element test in ReleaseElements fails and this flag is what
        // deselects them.
        _deselectOnDrop = true;
    }

    // Both Take methods append to this list, so leftovers of the previous drag must go first.
    _elementsToControl.clear();
    // A start at (400, 300) gives the reference (475, 225). TakeToMove subtracts the reference's
    // surface point from each position, which shifts the elements the opposite way from the
    // finger.
    const Vec2 reference(start.x + ReferenceOffset, start.y - ReferenceOffset);
    if (KeyHeld(KeyCode::RightControl) || KeyHeld(KeyCode::LeftControl))
        TakeToRotate(*element, reference);
    else
        TakeToMove(*element, reference);

    // Nothing in the group allowed the gesture, so no control is taken and the controller stays
    // idle.
    if (_elementsToControl.empty()) return;
    _isMoving = true;
    // Kept as a handle so that EndOrphanedDrag can notice when the object vanishes in the middle
    // of the drag.
    _grabbed = Handle<SceneElement>(*element);
    if (cursor) cursor->SetCursorState(LocalCursorState::Drag);
    domain->SetAnimationState(ElementAnimationState::Drag);
    // The control mark is what later finds the group: HandleViewOnDrag and MoveElements collect
    // controlled elements, so without it nothing would follow the pointer.
    ModelExtensions::TakeControl(model, _elementsToControl);
    // Selects the whole group again, since TakeToRotate can add elements lying on top that were
    // not selected before.
    ModelExtensions::SelectElements(model, _elementsToControl);
    // Makes the next UpdateElements report at once instead of waiting for the rest of its
    // interval.
    _lastUpdateTime = 0;
}

// Elements need AllowRotate to be candidates, but whatever lies on a candidate turns along without
// that check. They all get the same start point and the grabbed element's position as pivot, so
// the group turns as one body.
void ElementController::TakeToRotate(SceneElement& grabbed, const Vec2& reference) {
    IGameScene& scene = *_d.GameScene;
    const auto candidates = Filter(scene.GetActiveSceneElements(nullptr), &Element::AllowRotate);
    scene.CollectCollisions(candidates, false);
    std::vector<SceneElement*> rotating = candidates;
    for (SceneElement* candidate : candidates)
        for (SceneElement* laying : scene.CollectLayingOn(*candidate, false))
            if (!Contains(rotating, laying)) rotating.push_back(laying);
    // One sound stands for the whole group, and the check guards front() on an empty list.
    if (!candidates.empty())
        if (IAudioManager* audio = scene.AudioManager())
            audio->PlayNetworkElementSoundByAlias(TurnAlias, candidates.front()->DomainElement()->RepresentativeElement());
    ISceneUtil* util = scene.Util();
    const Vec3 point = util ? util->ScreenToSurfacePoint(reference) : Vec3(0);
    const Vec3 pivot = grabbed.CachedTransform().LocalPosition();
    for (SceneElement* element : rotating) {
        element->TakeToRotate(point, pivot);
        _elementsToControl.push_back(element->DomainElement());
    }
}

void ElementController::TakeToMove(SceneElement& grabbed, const Vec2& reference) {
    IGameScene& scene = *_d.GameScene;
    // RotateElements looks at this handle: while it is alive, a rotate key turns the group around
    // the grabbed element instead of turning each element in place.
    _moveTarget = Handle<SceneElement>(grabbed);
    const auto moving = Filter(scene.GetActiveSceneElements(nullptr), &Element::AllowMove);
    scene.CollectCollisions(moving, true);
    ISceneUtil* util = scene.Util();
    // InputManager needs no check here, because the drag start got past IsPrimaryPointer, which
    // fails without one.
    const Vec3 pointer = util ? util->ScreenToSurfacePoint(_d.InputManager->LastTouchPosition()) : Vec3(0);
    const Vec3 origin = util ? util->ScreenToSurfacePoint(reference) : Vec3(0);
    for (SceneElement* element : moving) {
        // The pointer is flattened to height 0, as in HandleViewOnDrag, so it carries no height
        // into the move. Each element keeps its own offset, and with it the group its layout:
        // position (10, 0, 4) and origin (12, 0, 1) give (-2, 0, 3).
        element->Take(Vec3(pointer.x, 0, pointer.z), element->CachedTransform().LocalPosition() - origin);
        _elementsToControl.push_back(element->DomainElement());
    }
    // What lay on or against the lifted elements settles at once.
    auto& collided = grabbed.LastCollidedElements();
    // Stored on the grabbed element as handles and added to what its list already holds. Null
    // entries are skipped because they are dereferenced here.
    for (SceneElement* touching : scene.DispatchAndReturnCollisions())
        if (touching) collided.emplace_back(*touching);
}

void ElementController::HandleViewOnDrag(const std::shared_ptr<InputReciever>& target, const Vec2&) {
    if (!MayInteract() || !IsPrimaryPointer()) return;
    IGameScene& scene = *_d.GameScene;
    SceneElement* element = scene.GetSceneElement(target.get());
    auto domain = element ? element->DomainElement() : nullptr;
    if (!domain || !domain->AbleForControl()) return;
    ISceneUtil* util = scene.Util();
    if (!util) return;
    const Vec3 at = util->ScreenToSurfacePoint(_d.InputManager->LastTouchPosition());
    const Vec3 point(at.x, 0, at.z);
    // The element under the drag decides the mode, and then every controlled element in that mode
    // follows. All of them get the same point, since the differences between them are in the
    // offsets given to Take.
    if (element->IsMoving()) {
        Collect(_frameElements, true, [](const SceneElement& e) { return e.IsMoving(); });
        for (SceneElement* moving : _frameElements) {
            moving->Move(point);
            moving->SyncTransformToModel();
        }
    }
    if (element->IsRotating()) {
        // Measured once on the dragged element and given to all, so the group cannot shear apart
        // through angles measured separately.
        const float angle = element->GetRotationAngle(point);
        Collect(_frameElements, true, [](const SceneElement& e) { return e.IsRotating(); });
        for (SceneElement* rotating : _frameElements) {
            rotating->Rotate(angle);
            rotating->SyncTransformToModel();
        }
    }
}

void ElementController::HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target) {
    IGameScene* scene = _d.GameScene.get();
    if (!scene) return;
    SceneElement* element = scene->GetSceneElement(target.get());
    // Runs before the deck and bag are asked, so a drop that they take has had its prerelease too.
    if (Config::Instance().IsMobile() && element) element->OnPrerelease();
    // A drop the deck or the bag took ends the drag too: the controller is idle again.
    const bool taken = (_d.DeckController && _d.DeckController->HandleViewOnDragEnd(target)) ||
                       (_d.BagController && _d.BagController->HandleViewOnDragEnd(target));
    // A drop that nobody took, ended by a pointer that is not the primary one, leaves the drag
    // running. A drop that was taken resets the state below whichever pointer ended it.
    if (!taken && !IsPrimaryPointer()) return;
    _moveTarget.Reset();
    _grabbed.Reset();
    _isMoving = false;
    // The deck or bag has dealt with the dragged elements, so they must not be released a second
    // time here.
    if (taken) return;
    if (!element) return;
    IGameElements* elements = scene->Elements();
    if (elements) ReleaseElements(elements->GetToFall());
    if (ILocalCursor* cursor = scene->LocalCursor()) cursor->SetCursorState(LocalCursorState::Pointer);
    if (auto domain = element->DomainElement()) domain->SetAnimationState(ElementAnimationState::Release);
}

// Ends a drag whose grabbed object was destroyed before the drag end could arrive. The comparison
// with an empty handle leaves out drags that never set _grabbed, such as those begun on a deck or
// bag. HandleViewUpdate calls this after MayInteract, so GameScene is set.
void ElementController::EndOrphanedDrag() {
    if (!_isMoving || !_grabbed.IsDestroyed() || _grabbed == Handle<SceneElement>()) return;
    Log::Debug("The dragged element is gone: the drag ends");
    _moveTarget.Reset();
    _grabbed.Reset();
    _isMoving = false;
    // The grabbed object can no longer lead to its group, so everything the player controls is
    // released.
    ReleaseElements();
    if (ILocalCursor* cursor = _d.GameScene->LocalCursor()) cursor->SetCursorState(LocalCursorState::Pointer);
}

// ---- Release --------------------------------------------------------------------------------

void ElementController::ReleaseElements() {
    IGameElements* elements = _d.GameScene ? _d.GameScene->Elements() : nullptr;
    if (!elements) return;
    std::vector<SceneElement*> controlled;
    // Takes each controlled element whether or not it moves, unlike a focus loss, which releases
    // moving ones alone.
    Collect(controlled, true, [](const SceneElement&) { return true; });
    if (!controlled.empty()) ReleaseElements(controlled);
}

// Stops the elements, writes their final transforms to the model, gives up control and then starts
// physics. The order matters: control and selection are dropped before the scene's collided
// neighbours join the list, so those neighbours get physics but keep their control and selection.
void ElementController::ReleaseElements(const std::vector<SceneElement*>& elements) {
    if (elements.empty() || !_d.GameScene) return;
    // The first selected element's player stands for the whole group, and 0 stays when none is
    // selected. It is read here, before DeselectElements runs further down.
    int32_t selectingPlayer = 0;
    for (SceneElement* element : elements) {
        auto domain = element ? element->DomainElement() : nullptr;
        if (domain && domain->SelectedBy()) {
            selectingPlayer = *domain->SelectedBy();
            break;
        }
    }
    ModelExtensions::ElementList released;
    ModelExtensions::ElementList sounding;
    for (SceneElement* element : elements) {
        auto domain = element ? element->DomainElement() : nullptr;
        if (!domain) continue;
        domain->SetLastControlledPlayer(selectingPlayer);
        // Checked before StopMove is called. Elements that were merely held and neither moved nor
        // turned stay out of the sound list.
        if (element->IsMoving() || element->IsRotating()) {
            element->SetPlaySoundOnDrop(true);
            element->SetPlaySoundNetworkEvent(false);
            sounding.push_back(domain);
        }
        element->StopMove();
        element->SyncTransformToModel();
        released.push_back(std::move(domain));
    }
    Model* model = _d.DomainModel;
    if (!sounding.empty() && model) model->PlayNetworkSounds(DragHelperAlias, sounding);
    ModelExtensions::RemoveControl(model, released);
    const bool transfer = _d.SceneController && _d.SceneController->UnselectOnDropTransfer();
    // A group of several keeps its selection unless the drop came from a hand transfer or the drag
    // start set the flag; a single element is deselected either way.
    if (transfer || released.size() == 1 || _deselectOnDrop) ModelExtensions::DeselectElements(model, released);
    _deselectOnDrop = false;
    // A reference to the scene's own list, so the clear below empties it there and the same
    // neighbours are not simulated again at the next release.
    auto& toCollide = _d.GameScene->ElementsToCollide();
    for (auto& domain : IGameScene::DomainElementsOf(toCollide)) released.push_back(std::move(domain));
    toCollide.clear();
    ModelExtensions::SimulatePhysics(model, released);
    if (_d.SceneController) _d.SceneController->SetUnselectOnDropTransfer(false);
}

void ElementController::HandleFocusChange(bool focus) {
    // Only losing focus matters. A hand transfer in progress is left to go on, since releasing
    // would drop its elements halfway.
    if (focus || (_d.SceneController && _d.SceneController->ProcessHandTransfer())) return;
    std::vector<SceneElement*> moving;
    Collect(moving, true, [](const SceneElement& e) { return e.IsMoving(); });
    ReleaseElements(moving);
}

// ---- Cursor ---------------------------------------------------------------------------------

void ElementController::HandleViewOnHover(const std::shared_ptr<InputReciever>& target, bool over) {
    if (!over || !_d.GameScene) return;
    SceneObject* object = _d.GameScene->GetSceneObject(target.get());
    // Moving onto the bare surface restores the plain pointer; other objects are left to the hover
    // handlers below.
    if (object && object->ObjectType() == SceneObjectType::SURFACE)
        if (ILocalCursor* cursor = _d.GameScene->LocalCursor()) cursor->SetCursorState(LocalCursorState::Pointer);
}

void ElementController::HandleSetHover(const std::shared_ptr<SceneElement>& element) {
    if (!MayInteract() || !element) return;
    auto domain = element->DomainElement();
    if (!domain) return;
    auto* container = dynamic_cast<IContainer*>(domain.get());
    // A locked container with at least one element still shows the drag cursor. A locked empty one
    // does not, and an unlocked element shows it whatever it holds.
    if (!domain->IsLocked() || (container && container->Count() >= 1))
        if (ILocalCursor* cursor = _d.GameScene->LocalCursor()) cursor->SetCursorState(LocalCursorState::CanDrag);
}

void ElementController::HandleResetHover(const std::shared_ptr<SceneElement>&) {
    // During a drag the cursor keeps its drag state although the pointer leaves the element.
    if (!MayInteract() || _isMoving) return;
    if (ILocalCursor* cursor = _d.GameScene->LocalCursor()) cursor->SetCursorState(LocalCursorState::Pointer);
}

// ---- Per frame and per physics step -----------------------------------------------------------

void ElementController::HandleViewUpdate(float) {
    if (!MayInteract()) return;
    // Comes first so that neither keys nor movement work with a grabbed object that is gone. Keys
    // come before MoveElements, so a rotation made by a key is in place when the group moves in
    // the same frame.
    EndOrphanedDrag();
    HandleKeys();
    MoveElements();
    BatchPhysicsUpdate();
    BatchElemntsDrop();
}

void ElementController::MoveElements() {
    Collect(_frameElements, true, [](const SceneElement& e) {
        // Elements whose step has reached 1 have finished the current move and are left out until
        // it starts over.
        return (e.IsMoving() || e.IsRotating()) && e.IsActive() && e.SimulationStep() < 1;
    });
    if (_frameElements.empty()) return;
    // All elements dragged together rise by the same amount, to clear what lies under the
    // highest of them.
    float heightDelta = -std::numeric_limits<float>::infinity();
    // When no element is at step 0, heightDelta is still minus infinity and must not reach
    // PrecalculatePositionDelta.
    bool contributed = false;
    for (SceneElement* element : _frameElements) {
        if (!Approximately(element->SimulationStep(), 0.0f)) continue;
        // With ground 1.0 and start height 0.2 one element asks for 0.8, with 0.5 and 0.4 another
        // asks for 0.1; both then rise by 0.8.
        heightDelta = std::max(heightDelta, element->CheckGround() - element->MoveStartHeight());
        contributed = true;
    }
    const bool single = _frameElements.size() == 1;
    for (SceneElement* element : _frameElements) {
        if (contributed) element->PrecalculatePositionDelta(heightDelta);
        element->MoveToPosition(single);
    }
}

void ElementController::BatchPhysicsUpdate() {
    Collect(_frameElements, false, [](const SceneElement& e) { return e.RequirePhysicsUpdate(); });
    if (_frameElements.empty()) return;
    // Cleared before the collision pass, so that a request raised during the pass survives until
    // the next frame.
    for (SceneElement* element : _frameElements) element->SetRequirePhysicsUpdate(false);
    _d.GameScene->CollectCollisions(_frameElements, false);
    _d.GameScene->DispatchCollisions();
}

// Ends the simulation of elements that asked for it, in one batch and on the master alone, so that
// a single client decides where they come to rest.
void ElementController::BatchElemntsDrop() {
    if (!IsMaster()) return;
    Collect(_frameElements, false, [](const SceneElement& e) { return e.RequireSimulationStop(); });
    if (_frameElements.empty()) return;
    ModelExtensions::ElementList dropped;
    // Parallel to dropped: index i in all three lists belongs to the same element, so they must be
    // filled together.
    std::vector<Vector3> positions, rotations;
    for (SceneElement* element : _frameElements) {
        element->SetRequireSimulationStop(false);
        const Transform& transform = element->CachedTransform();
        // Taken from the scene transform, which holds the simulated pose, and passed on to the
        // model through DropElements.
        const Vec3 position = transform.LocalPosition();
        const Vec3 angles = transform.LocalEulerAngles();
        dropped.push_back(element->DomainElement());
        positions.emplace_back(position.x, position.y, position.z);
        rotations.emplace_back(angles.x, angles.y, angles.z);
    }
    ModelExtensions::DropElements(_d.DomainModel, dropped, positions, rotations);
    ModelExtensions::StopPhysics(_d.DomainModel, dropped);
}

void ElementController::HandleFixedUpdate() {
    // Goes first because it may zero _lastUpdateTime, which lets UpdateElements report in this
    // same step.
    UpdateSimulation();
    UpdateElements();
}

void ElementController::UpdateSimulation() {
    if (!IsMaster()) return;
    Collect(_frameElements, false, [](const SceneElement& e) {
        auto domain = e.DomainElement();
        Rigidbody* body = e.Body();
        // Picks elements that the model wants simulated while their body is still kinematic. Those
        // already waiting for a stop are excluded, or they would be started again before
        // BatchElemntsDrop handles them.
        return domain && domain->SimulatePhysics() && body && body->IsKinematic() && !e.RequireSimulationStop();
    });
    for (SceneElement* element : _frameElements) element->SyncSimulation();
    if (!_frameElements.empty()) _lastUpdateTime = 0;
}

void ElementController::UpdateElements() {
    const float now = Now();
    if (now - _lastUpdateTime < UpdatesRate) return;
    // Stamped before the early returns below, so a step with nothing to report also waits out the
    // full interval.
    _lastUpdateTime = now;
    // Elements dragged in from the hand are reported once they are on the table.
    if (_d.SceneController && _d.SceneController->ProcessHandTransfer()) return;
    // Collected without the control filter, so moving elements are reported whoever controls them.
    Collect(_frameElements, false, [](const SceneElement& e) { return e.IsActive() && (e.IsMoving() || e.IsRotating()); });
    if (_frameElements.empty()) return;
    _reported.clear();
    _delays.clear();
    for (SceneElement* element : _frameElements) {
        element->SyncTransformToModel();
        _reported.push_back(element->DomainElement());
        // The time since this element's last report: now at 12.5 and a last sync at 12.4 give 0.1.
        // The new stamps are set after the report, when all delays are known.
        _delays.push_back(now - element->LastTransformSyncTime());
    }
    ModelExtensions::MoveElements(_d.DomainModel, _reported, _delays);
    for (SceneElement* element : _frameElements) element->SetLastTransformSyncTime(now);
    // The buffer keeps its capacity but holds no element past the report.
    _reported.clear();
}

// ---- Keys -----------------------------------------------------------------------------------

void ElementController::HandleKeys() {
    if (KeyDown(KeyCode::U)) MoveDownActive();
    if (KeyDown(HotKeys::Lock.Key)) _d.GameScene->SwitchLockActive();
    if (KeyDown(HotKeys::Flip.Key)) FlipElements();
    if (KeyDown(HotKeys::AfkCameraAction.Key) && IGameScene::InPlayMode(_d.DomainModel) && _d.AfkCameraAction)
        _d.AfkCameraAction->Dispatch();
    if (KeyDown(HotKeys::Roll.Key)) {
        LaunchActive();
        // A roll ends key handling for the frame, so a rotate key pressed together with it is
        // ignored.
        return;
    }
    const bool precise = KeyHeld(KeyCode::LeftShift) || KeyHeld(KeyCode::RightShift);
    // The two directions exclude each other, and left wins when both are pressed in one frame.
    if (KeyDown(HotKeys::RotateLeft.Key) || KeyDown(KeyCode::PageUp))
        RotateActive(true, precise, true, false, nullptr);
    else if (KeyDown(HotKeys::RotateRight.Key) || KeyDown(KeyCode::PageDown))
        RotateActive(false, precise, true, false, nullptr);
}

void ElementController::HandleRotateElement(const std::shared_ptr<SceneElement>& target, float angle) {
    Log::Local(LogLevel::Debug, Format(">>>>>>>>>>>>> Rotate on angle: {0}", angle));
    // Only the sign of the angle counts: -15 and -90 both ask for one counter-clockwise step, and
    // 0 counts as clockwise. The size of the step is chosen in RotateActive.
    RotateActive(angle < 0, false, true, true, target.get());
}

void ElementController::RotateActive(bool counterClockWise, bool precise, bool snapToCamera, bool snapNearest,
                                     SceneElement* target) {
    if (!_d.GameScene) return;
    auto active = _d.GameScene->GetActiveSceneElements(target);
    if (active.empty()) return;
    for (SceneElement* element : active) {
        // A deck may turn when each of its cards is found and may turn, so one fixed card blocks
        // it. A deck without cards passes, since all_of is true for an empty list.
        auto deck = element ? std::dynamic_pointer_cast<Deck>(element->DomainElement()) : nullptr;
        if (!deck || IGameScene::KindOf(deck.get()) != GameElementType::Decks) continue;
        const auto cards = ModelExtensions::ElementsById(_d.DomainModel, deck->Elements());
        // Written into the deck's behaviour record, where it stays.
        deck->Behaviour()->AllowRotate =
            std::all_of(cards.begin(), cards.end(), [](const auto& card) { return card && card->AllowRotate(); });
    }
    // The sound does not end the call; RotateElements skips the elements that may not turn.
    if (std::none_of(active.begin(), active.end(), [](SceneElement* e) { return Allows(e, &Element::AllowRotate); }))
        PlayError();
    const float sign = counterClockWise ? -1.0f : 1.0f;
    const bool playMode = IGameScene::InPlayMode(_d.DomainModel);
    std::vector<float> angles;
    angles.reserve(active.size());
    for (SceneElement* element : active) {
        auto domain = element ? element->DomainElement() : nullptr;
        const auto& manifest = domain ? domain->Manifest() : nullptr;
        const bool hexagonal = manifest && manifest->ElementForm == GameElementForm::Hexagonal;
        // Equal flags give 90 and different ones 60: a square element turns by 90 or precisely by
        // 60, a hexagonal one by 60 or precisely by 90.
        float step = (precise == hexagonal ? 90.0f : 60.0f) * sign;
        // A zero is pushed instead of leaving the element out, because angles must stay parallel
        // to active. Zero also switches off the snapping.
        if (playMode && (!domain || !domain->ConstBehaviour().AllowRotate)) step = 0;
        angles.push_back(step);
    }
    RotateElements(std::move(active), std::move(angles), snapToCamera, snapNearest);
}

// Turns elements by their angles in one of two ways. With no element being dragged, each turns in
// place and carries what lies on it. During a move, the dragged element turns and the others
// circle it by the same amount, ignoring their own angles.
void ElementController::RotateElements(std::vector<SceneElement*> elements, std::vector<float> angles, bool snapToCamera,
                                       bool snapNearest) {
    if (!_d.GameScene || elements.empty() || elements.size() != angles.size()) return;
    IGameScene& scene = *_d.GameScene;
    // Neighbours are collected at the old pose here and again at the new one at the end, before a
    // single dispatch covers both.
    scene.CollectCollisionsToRotate(elements, true);
    const bool anyAllows =
        std::any_of(elements.begin(), elements.end(), [](SceneElement* e) { return Allows(e, &Element::AllowRotate); });

    SceneElement* dragged = _moveTarget.Get();
    if (dragged) {
        auto it = std::find(elements.begin(), elements.end(), dragged);
        if (it != elements.end()) {
            const size_t at = static_cast<size_t>(it - elements.begin());
            // The dragged element goes to the front because the others need its finished turn.
            // Angles shift the same way to stay matched: [A, B, D] with [10, 20, 30] becomes [D,
            // A, B] with [30, 10, 20].
            std::rotate(elements.begin(), it, it + 1);
            std::rotate(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(at),
                        angles.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        }
    }
    const float cameraYaw = Config::Instance().IsMobile() || !scene.Camera() ? 0.0f : scene.Camera()->Rotation();
    std::vector<SceneElement*> carried;
    // Stays 0 when the dragged element may not turn or is not in the list, and the others then
    // keep their places.
    float pivotDelta = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        SceneElement* element = elements[i];
        if (!Allows(element, &Element::AllowRotate)) continue;
        const float current = StateYaw(*element);
        const float step = angles[i];
        float target = current + step;
        // A zero step would divide by zero below.
        if (snapToCamera && step != 0) {
            // With camera yaw 0 and current 100, step 90 gives ceil(1.11) = 2 and target 180,
            // while step -90 gives floor(1.11) = 1 and target 90. The nearest mode gives 90 for
            // both signs, so it may turn against the asked direction. At current 90 with step 90
            // the target would be 90 again, so one more step makes it 180.
            const float k = snapNearest ? std::nearbyint((current - cameraYaw) / step)
                            : step > 0  ? std::ceil((current - cameraYaw) / std::fabs(step))
                                        : std::floor((current - cameraYaw) / std::fabs(step));
            target = cameraYaw + (snapNearest ? step : std::fabs(step)) * k;
            // An element already aligned turns on by one step.
            if (std::fabs(target - current) < 0.5f) target += step;
        }
        const float delta = target - current;

        if (!dragged) {
            element->SyncAngles(0, target, 0);
            const Vec3 pivot = element->CachedTransform().LocalPosition();
            for (SceneElement* laying : scene.CollectLayingOn(*element, false)) {
                // Elements in the list turn on their own, and one lying on two rotating elements
                // would otherwise be turned twice.
                if (Contains(elements, laying) || Contains(carried, laying)) continue;
                laying->SyncPosition(AboutVertical(laying->CachedTransform().LocalPosition(), pivot, delta));
                laying->SyncAngles(0, delta + StateYaw(*laying), 0);
                carried.push_back(laying);
            }
        } else if (element == dragged) {
            element->SyncAngles(0, target, 0);
            // Brings the scene transform up to date now, since the elements after it read their
            // pivot from it.
            element->SyncTransformFromModel();
            pivotDelta = delta;
        } else {
            const Vec3 pivot = dragged->CachedTransform().LocalPosition();
            const Vec3 moved = AboutVertical(element->CachedTransform().LocalPosition(), pivot, pivotDelta);
            element->SetLocalPosition(moved);
            element->SyncPosition(moved);
            element->SyncAngles(0, pivotDelta + StateYaw(*element), 0);
            element->SyncTransformFromModel();
            // The move offset has to follow the turn, or the next move would pull the element back
            // to its old place in the group. With moved - pivot = (0, 0.3, 2) and a dragged offset
            // of (-1, 0.5, 1) the result is (-1, 0.5, 3): the height comes from the dragged
            // element alone.
            Vec3 offset = moved - pivot + dragged->MoveOffset();
            offset.y = dragged->MoveOffset().y;
            element->UpdateMoveOffset(offset);
        }
    }
    if (anyAllows)
        if (IAudioManager* audio = scene.AudioManager()) audio->PlayNetworkElementSoundsByAlias(TurnAlias, IGameScene::DomainElementsOf(elements));
    scene.CollectCollisionsToRotate(elements, false);
    scene.DispatchCollisions();
}

// Puts one element beneath those it touches by raising them. It needs exactly one movable
// candidate with a collider, and each refusal comes before any element is repositioned.
void ElementController::MoveDownActive() {
    if (!_d.GameScene) return;
    IGameScene& scene = *_d.GameScene;
    std::vector<SceneElement*> candidates;
    for (SceneElement* element : Filter(scene.GetActiveSceneElements(nullptr), &Element::AllowMove))
        if (IGameScene::KindOf(element) != GameElementType::VerticalTokens) candidates.push_back(element);
    SceneElement* element = candidates.size() == 1 ? candidates.front() : nullptr;
    cv::Collider* collider = element && element->View() ? element->View()->Collider() : nullptr;
    if (!element || !collider || !Allows(element, &Element::AllowSelect)) {
        PlayError();
        return;
    }
    // The lift is the world height of the element's top: with a top at 0.4, a touching element at
    // 0.1 goes to 0.5.
    const float height = collider->WorldBounds().Max().y;
    auto touching = scene.CollectCollisions({element}, true);
    // One touching element that may not be selected refuses the whole action. An empty list
    // passes.
    if (!std::all_of(touching.begin(), touching.end(), [](SceneElement* e) { return Allows(e, &Element::AllowSelect); })) {
        PlayError();
        return;
    }
    for (SceneElement* above : touching) above->SetLocalPosition(above->CachedTransform().LocalPosition() + Vec3(0, height, 0));
    // The element itself was not raised; it joins the list so that collisions are collected for
    // the whole pile.
    touching.push_back(element);
    scene.CollectCollisions(touching, false);
    scene.DispatchCollisions();
    if (IAudioManager* audio = scene.AudioManager())
        audio->PlayNetworkElementSoundByAlias(PutAlias, element->DomainElement()->RepresentativeElement());
}

void ElementController::FlipElements() {
    if (!_d.GameScene) return;
    IElementHover* hover = _d.GameScene->Hover();
    SceneElement* hovered = hover ? hover->CurrentHovered() : nullptr;
    auto area = hovered ? std::dynamic_pointer_cast<HiddenArea>(hovered->DomainElement()) : nullptr;
    if (area && IGameScene::KindOf(area.get()) == GameElementType::HiddenAreas) {
        if (area->AllowInteract()) area->ToggleShowContent();
        // A hovered hidden area uses up the key even when it allows no interaction, so the active
        // elements are not flipped instead.
        return;
    }
    _d.GameScene->FlipActive(nullptr);
}

void ElementController::LaunchActive() {
    if (!_d.GameScene) return;
    IElementHover* hover = _d.GameScene->Hover();
    SceneElement* hovered = hover ? hover->CurrentHovered() : nullptr;
    auto counter = hovered ? std::dynamic_pointer_cast<PictureCounter>(hovered->DomainElement()) : nullptr;
    if (counter && IGameScene::KindOf(counter.get()) == GameElementType::PictureCounters) {
        counter->Randomize();
        // A hovered counter takes the key, and no dice are rolled with it.
        return;
    }
    RollDice();
}

void ElementController::RollDice() {
    if (!_d.GameScene) return;
    IGameScene& scene = *_d.GameScene;
    auto isDie = [](SceneElement* e) { return IGameScene::KindOf(e) == GameElementType::Dice; };
    auto pick = [&](const std::vector<SceneElement*>& from) {
        std::vector<SceneElement*> dice;
        for (SceneElement* element : Filter(from, &Element::AllowInteract))
            if (isDie(element)) dice.push_back(element);
        return dice;
    };
    auto dice = pick(scene.GetActiveSceneElements(nullptr));
    // Exactly one active die is rolled alone. With none or several, the dice in the selection
    // replace the list, which may leave it empty.
    if (dice.size() != 1 && scene.Elements()) dice = pick(scene.Elements()->GetSelected());

    const bool playMode = IGameScene::InPlayMode(_d.DomainModel);
    auto mayRoll = [](SceneElement* e) { return e->DomainElement()->ConstBehaviour().DiceBehaviour.AllowRoll; };
    auto locked = [](SceneElement* e) { return e->DomainElement()->IsLocked(); };
    // With no dice at all the error sounds too, as all_of is true for an empty list. The sound
    // does not stop the loop below, which in play mode launches just the dice that may roll.
    if ((playMode && std::none_of(dice.begin(), dice.end(), mayRoll)) || std::all_of(dice.begin(), dice.end(), locked))
        PlayError();
    for (SceneElement* element : dice) {
        auto die = std::dynamic_pointer_cast<Dice>(element->DomainElement());
        if (!die || !dynamic_cast<SceneDice*>(element)) continue;
        if (!playMode || mayRoll(element)) die->Launch();
    }
    scene.CollectCollisions(dice, true);
    scene.DispatchCollisions();
}

}  // namespace cv
