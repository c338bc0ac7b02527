/*
 * Ties a domain element to its object on the table: it builds the view, switches the physics setup
 * by state and moves pose data between the model and the transform. Changes to be shown smoothly
 * set a target and reset _simulationStep to 0; Update or, during a drag, MoveToPosition then
 * carries the transform there. A fall is left to the rigid body and watched in FixedUpdate until
 * the element rests. InitElement has to succeed first, since Update does nothing while the state
 * is Uninitialized.
 */
#include "scene/elements/SceneElement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Format.h"
#include "base/Log.h"
#include "core/EngineExtensions.h"
#include "core/GeneralExtensions.h"
#include "core/screen/ScreenUtils.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "model/Model.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Element.h"
#include "model/players/Player.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/elements/ElementView.h"
#include "scene/view/ElementHighlightView.h"
#include "scene/view/ElementHoverView.h"
#include "scene/view/ElementSelectionView.h"

namespace cv {
namespace {

float Now() { return static_cast<float>(Runtime::Instance().Time()); }

// The normalised linear blend of two rotations, along the shorter way.
Quat Blend(const Quat& from, Quat to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round, so the target is negated.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

Vec3 ToEngine(const Vector3& v) { return GeneralExtensions::ToEngineVector3(v); }

bool IsAxisAlignedType(GameElementType type) {
    return type == GameElementType::Boards || type == GameElementType::Bags || type == GameElementType::VerticalTokens;
}

}  // namespace

bool SceneElement::IsActive() const {
    const GameObject* object = GetGameObject();
    return object && object->ActiveInHierarchy();
}

SceneElement::~SceneElement() = default;

// These handles give null when the component is missing or destroyed, so callers test the result.
ElementView* SceneElement::View() const { return _view.Get(); }
ElementHoverView* SceneElement::Hover() const { return _hover.Get(); }
ElementSelectionView* SceneElement::Selection() const { return _selection.Get(); }
ElementHighlightView* SceneElement::Highlight() const { return _highlight.Get(); }

uint8_t SceneElement::BottomFace() const {
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    // Without a state this is face 0, the first entry of the face table.
    return state ? state->BottomFace() : 0;
}

bool SceneElement::InitElement(std::shared_ptr<Element> element, IGameScene* scene) {
    Init();
    GameObject& object = *GetGameObject();
    _body = object.GetComponent<Rigidbody>();
    _gameScene = scene;
    _domainElement = std::move(element);
    _id = _domainElement ? _domainElement->Id() : 0;
    _elementId = _id;
    // A value of 1 or more tells Update that there is nothing to blend; changes set it back to 0.
    _simulationStep = 1.1f;
    try {
        auto view = object.GetComponent<ElementView>();
        _view = view;
        // Init returns the view, so the mesh is built only after the view knows its element. A
        // view that is missing or builds no mesh leaves the object inactive.
        if (!view || !view->Init(*this)->UpdateMesh()) {
            object.SetActive(false);
            return false;
        }
        if (auto hover = object.GetComponent<ElementHoverView>()) _hover = Handle<ElementHoverView>(*hover->Init(*this));
        if (auto selection = object.GetComponent<ElementSelectionView>())
            _selection = Handle<ElementSelectionView>(*selection->Init(*this));
        if (auto highlight = object.GetComponent<ElementHighlightView>())
            _highlight = Handle<ElementHighlightView>(*highlight->Init(*this));
        _objectType = SceneObjectType::ELEMENT;
        const auto state = _domainElement->State();
        const Vec3 position = state ? ToEngine(state->Position()) : Vec3(0);
        const Vec3 rotation = state ? ToEngine(state->Rotation()) : Vec3(0);
        // The pose is applied before the face, the physics setup and the start values, and
        // UpdateStartValues below reads it back from the transform.
        SyncPosition(position);
        _currentRotation.y = _targetRotation.y = rotation.y;
        SetRotation(rotation.x, rotation.y, rotation.z);
        SyncRotation(rotation.y);
        SyncFace();
        SyncSelection();
        _state = SceneElementState::Idle;
        _isAxisAligned = IsAxisAlignedType(_domainElement->GetElementType());
        // Forced, so the collider and body get the idle setup now and not after the sync
        // threshold.
        SyncLocalState(true);
        UpdateStartValues();
        // A seat's hidden area shows its seat's colour while the setup is edited.
        const auto* area = dynamic_cast<const HiddenArea*>(_domainElement.get());
        const Model* model = _domainElement->Model();
        if (area && model && model->Mode() == ModelMode::Setup && area->ColorId() != SeatColor::Unknown) {
            auto* selection = Selection();
            auto* util = _gameScene ? _gameScene->Util() : nullptr;
            if (selection && util) selection->SetSelection(true, util->GetColorById(static_cast<int32_t>(area->ColorId())));
        }
        return true;
    } catch (const std::exception& error) {
        // Content that cannot be built (a bad compound collider, colour text) ends this
        // element's creation only.
        Log::Error(Format("Can`t build the view of element {0}", _id), error);
        object.SetActive(false);
        // Uninitialized makes Update return at once, so a half-built element is not animated.
        _state = SceneElementState::Uninitialized;
        return false;
    }
}

void SceneElement::ResetColor() {
    if (auto* view = View()) view->ResetColor();
}

void SceneElement::SetState(SceneElementState state) {
    _state = state;
    // The fixed update is needed only to watch a fall, so the element takes part in that phase in
    // no other state.
    SetTakesPart(BehaviourPhase::FixedUpdate, state == SceneElementState::Falling);
    SyncLocalState(true);
}

// Compares the body and collider with what the current state needs and changes them only on a
// mismatch. Unforced calls, made by Update each frame, are limited by StateSyncThreshold; forced
// ones skip that limit.
void SceneElement::SyncLocalState(bool forced) {
    const float now = Now();
    if (!forced && now - _lastStateSyncTime < StateSyncThreshold) return;
    auto* body = Body();
    auto* view = View();
    Collider* collider = view ? view->Collider() : nullptr;
    if (!_domainElement || !body || !view || !view->Renderer() || !collider) return;
    // The time is stored only after the parts were found, so an element lacking one is tried again
    // in the next frame.
    _lastStateSyncTime = now;
    GameObject& colliderObject = *collider->GetGameObject();
    Collider* vertical = view->VerticalCollider();
    // The layer goes to the collider's own object, which need not be the element's, and the
    // vertical collider follows the main one's trigger flag.
    auto setUp = [&](int32_t layer, bool kinematic, bool trigger) {
        colliderObject.SetLayer(layer);
        body->SetIsKinematic(kinematic);
        collider->SetIsTrigger(trigger);
        if (vertical) vertical->SetIsTrigger(trigger);
    };
    switch (_state) {
        case SceneElementState::Idle:
            if (!(body->IsKinematic() && !collider->IsTrigger() && colliderObject.Layer() == Layers::Scene))
                setUp(Layers::Scene, true, false);
            break;
        case SceneElementState::Moving:
            if (!(body->IsKinematic() && collider->IsTrigger() && colliderObject.Layer() == Layers::Default))
                setUp(Layers::Default, true, true);
            break;
        // Rotating leaves the trigger flag as it is, which is why it does not use setUp.
        case SceneElementState::Rotating:
            if (!(body->IsKinematic() && colliderObject.Layer() == Layers::Default)) {
                colliderObject.SetLayer(Layers::Default);
                body->SetIsKinematic(true);
            }
            break;
        case SceneElementState::Falling:
            if (!(!body->IsKinematic() && !collider->IsTrigger() && colliderObject.Layer() == Layers::Scene))
                setUp(Layers::Scene, false, false);
            // This runs on each sync even when the setup already fits, so a body that fell asleep
            // is woken while the element still counts as falling.
            body->WakeUp();
            break;
        case SceneElementState::Uninitialized:
            break;
    }
}

void SceneElement::Update() {
    if (_state == SceneElementState::Uninitialized) return;
    SyncLocalState(false);
    if (_isAxisAligned) AlignAxis();
    Transform& transform = GetTransform();
    if (_state == SceneElementState::Moving) {
        // _vec is the distance moved since the last frame; StopMove passes it to SetForce, so it
        // is measured before _lastPos is overwritten.
        _vec = transform.LocalPosition() - _lastPos;
        _lastPos = transform.LocalPosition();
    }
    if (_state == SceneElementState::Moving || _state == SceneElementState::Rotating || _simulationStep >= 1) return;
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    // With physics simulation on, the body sets the pose and a blend would work against it. A
    // duration of 0 is refused because the next statement divides by it.
    if (!state || _domainElement->SimulatePhysics() || Approximately(state->SimulationDeltaTime, 0)) return;
    // Each frame blends from where the element is now, so it eases into the target.
    _simulationStep += Runtime::Instance().DeltaTime() / state->SimulationDeltaTime;
    // With a duration of 0.1 and frames of 0.02 seconds the first step covers 20 percent of the
    // way and the second 40 percent of the rest, 52 percent together; at 1 the target is reached
    // exactly.
    const float step = std::min(_simulationStep, 1.0f);
    const Quat rotation = Blend(transform.LocalRotation(), EulerToQuat(_targetRotation), step);
    _currentRotation = QuatToEuler(rotation);
    SetRotation(_currentRotation.x, _currentRotation.y, _currentRotation.z);
    const Vec3 current = transform.LocalPosition();
    transform.SetLocalPosition(current + (_targetPosition - current) * std::clamp(step, 0.0f, 1.0f));
}

void SceneElement::FixedUpdate() {
    if (_state == SceneElementState::Falling) ProcessFalling();
}

void SceneElement::AlignAxis() {
    Transform& transform = GetTransform();
    // An unchanged transform needs no work, which keeps this cheap enough to call each frame.
    if (transform.ChangeCount() == _alignedChange) return;
    const Vec3 angles = transform.LocalEulerAngles();
    if (!Approximately(angles.x, 0) || !Approximately(angles.z, 0)) transform.SetLocalEulerAngles(Vec3(0, angles.y, 0));
    // The count is read again after the correction, so the method does not take its own write for
    // a new change.
    _alignedChange = transform.ChangeCount();
}

// Drag.

void SceneElement::Take(const Vec3&, const Vec3& offset) {
    const Transform& transform = GetTransform();
    // Starting from the current position keeps the first _vec of the drag from including an
    // earlier jump.
    _lastPos = transform.LocalPosition();
    _moveStartHeight = transform.LocalPosition().y;
    _lastTransformSyncTime = Now();
    // The offset's height is dropped, so it shifts the element only in the table plane.
    _moveOffset = Vec3(offset.x, 0, offset.z);
    SetState(SceneElementState::Moving);
    UpdateStartValues();
}

// Sets only the target; MoveToPosition applies it. The returned point has the target's x and z but
// the height of _targetMoveHeight.
Vec3 SceneElement::Move(const Vec3& point) {
    _simulationStep = 0;
    _targetPosition = point + _moveOffset;
    UpdateStartValues();
    return Vec3(_targetPosition.x, _targetMoveHeight, _targetPosition.z);
}

// Move takes the target's height from the pointer's point, so this has to come after Move to
// count. A start height of 0.5 and a delta of 2 give 2.5.
void SceneElement::PrecalculatePositionDelta(float heightDelta) { _targetPosition.y = _moveStartHeight + heightDelta; }

void SceneElement::UpdateMoveOffset(const Vec3& offset) { _moveOffset = Vec3(offset.x, 0, offset.z); }

void SceneElement::MoveToPosition(bool rotateAngles) {
    if (rotateAngles) RotateAngles();
    // The step grows with frame time and stops at 1, so a long frame cannot turn past the target.
    _simulationStep = std::min(_simulationStep + Runtime::Instance().DeltaTime() * _moveSpeed, 1.0f);
    const Quat target = EulerToQuat(_targetRotation);
    // Unlike Update, this blends from the fixed _startRotation, so progress follows the step
    // directly: 0.5 is halfway.
    _currentRotation = QuatToEuler(Blend(_startRotation, target, _simulationStep));
    SetRotation(_currentRotation.x, _currentRotation.y, _currentRotation.z);
    // The drag follows the pointer without lag; only the rotation is blended.
    GetTransform().SetLocalPosition(_targetPosition);
    // Once the turn is done the target becomes the new start, so a later change of target blends
    // from there.
    if (Approximately(_simulationStep, 1)) {
        _startMovePosition = _targetPosition;
        _startRotation = target;
    }
    // The blend may have brought back a tilt, so upright kinds are levelled again after it.
    if (_isAxisAligned) AlignAxis();
}

void SceneElement::RotateAngles() {
    const float dt = Runtime::Instance().DeltaTime();
    _moveAngles = glm::mix(_moveAngles, Vec2(0), std::clamp(dt * _moveSpeed, 0.0f, 1.0f));
    // A frame of 0.02 seconds keeps 90 percent of the tilt in this second decay; the clamp stops
    // frames longer than 0.2 seconds from overshooting zero.
    _moveAngles = glm::mix(_moveAngles, Vec2(0), std::clamp(dt * 5, 0.0f, 1.0f));
    if (glm::length(_moveAngles) > 4) _moveAngles = glm::normalize(_moveAngles) * 4.0f;
    // The tilt only decays, so a single dragged element whose yaw drifted is levelled.
    if (_moveAngles == Vec2(0) && !Approximately(GetTransform().LocalEulerAngles().y, _currentRotation.y)) {
        _targetRotation.x = -_moveAngles.y;
        _targetRotation.z = _moveAngles.x;
    }
}

void SceneElement::StopMove() {
    AlignOnFall();
    // AlignOnFall may have moved the element, so the target is read afterwards; a value taken
    // earlier would let a later blend pull it back.
    _targetPosition = GetTransform().LocalPosition();
    SetState(SceneElementState::Idle);
    SetForce(_vec);
}

// Unlike StopMove, this returns to idle without aligning the element or giving it a force.
void SceneElement::AbortTake() { SetState(SceneElementState::Idle); }

void SceneElement::FakeStopMove() { SetState(SceneElementState::Idle); }

// Rotation drag.

void SceneElement::TakeToRotate(const Vec3& point, const Vec3& pivot) {
    const Vec3& position = GetTransform().LocalPosition();
    // Position and pivot are flattened to height 0, so the turn around the pivot stays in the
    // table plane; the real height is kept in _moveStartHeight.
    _rotationStartPosition = Vec3(position.x, 0, position.z);
    _rotationReferencePoint = Vec3(pivot.x, 0, pivot.z);
    _moveStartHeight = position.y;
    _lastPressedPoint = point;
    _moveOffset = Vec3(0);
    // Rotate adds its angle to this starting yaw.
    _rotateOffset = _targetRotation.y;
    SetState(SceneElementState::Rotating);
    _simulationStep = 0;
    UpdateStartValues();
}

float SceneElement::GetRotationAngle(const Vec3& point) const {
    const Vec3& t = _targetPosition;
    const Vec3 a(_lastPressedPoint.x - t.x, _lastPressedPoint.y, _lastPressedPoint.z - t.z);
    const Vec3 b(point.x - t.x, point.y, point.z - t.z);
    // Measured about the vertical axis from the pressed point to the current one, so the two
    // turning directions differ in sign.
    return ScreenUtils::SignedAngle(a, b, Vec3(0, 1, 0));
}

void SceneElement::Rotate(float angle) {
    // The angle is the whole turn since TakeToRotate, not a step since the last call, so repeated
    // calls do not add up.
    float yaw = _rotateOffset + angle;
    // The nearest quarter turn, halves to the even one (the default rounding mode).
    const float quarter = 90 * std::nearbyint(yaw / 90);
    // Within 10 degrees the element snaps to it.
    if (std::fabs(yaw - quarter) < 10) yaw = quarter;
    // The pivot turn uses the snapped yaw: from 30 an angle of 52 gives 82, which snaps to 90, so
    // the position turns by 60. An angle of 49 gives 79, 11 away from the quarter, and stays.
    const Vec3 p = EngineExtensions::RotateAroundPivot(_rotationStartPosition, _rotationReferencePoint,
                                                       Vec3(0, yaw - _rotateOffset, 0));
    _targetRotation.y = yaw;
    _currentRotation.y = yaw;
    _targetPosition.x = p.x;
    _targetPosition.z = p.z;
    _simulationStep = 0;
    UpdateStartValues();
}

// Other players' changes.

void SceneElement::NetworkSetPosition(const Vec3& position, bool taken) {
    // A kinematic body is not moved by gravity or contacts, so it does not disturb the blend
    // towards the received position.
    if (auto* body = Body()) body->SetIsKinematic(true);
    if (auto* view = View()) {
        if (auto* collider = view->Collider()) collider->SetIsTrigger(taken);
        if (auto* vertical = view->VerticalCollider()) vertical->SetIsTrigger(taken);
    }
    // Restarting the step lets Update ease the element to the new place.
    _simulationStep = 0;
    _targetPosition = position;
}

// Takes the model's rotation as a target for Update to ease into; the overload with a yaw turns
// the element at once.
void SceneElement::SyncRotation() {
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    if (!state) return;
    _targetRotation = ToEngine(state->Rotation());
    _simulationStep = 0;
    UpdateStartValues();
}

void SceneElement::SyncTransformFromModel() {
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    if (!state) return;
    _targetRotation = ToEngine(state->Rotation());
    _targetPosition = ToEngine(state->Position());
    Transform& transform = GetTransform();
    // The transform is set directly, without a blend and without writing to the state the values
    // came from.
    transform.SetLocalEulerAngles(_targetRotation);
    transform.SetLocalPosition(_targetPosition);
    UpdateStartValues();
}

// Falls.

void SceneElement::SyncSimulation() {
    const bool simulate = _domainElement && _domainElement->SimulatePhysics();
    Log::Debug("SyncSimulation: element {0}, doSimulation {1}", GetGameObject()->Name(), simulate);
    if (!simulate) return;
    if (auto* body = Body()) body->SetIsKinematic(false);
    // The pose is taken from the model before the fall begins, so the body starts from the shared
    // position.
    SyncTransformFromModel();
    const Model* model = _domainElement->Model();
    const auto& player = model ? model->CurrentPlayer() : nullptr;
    // Both branches enter the Falling state and run the local body; only Fall also records the
    // current position as target and the sync time.
    if (player && player->IsMaster()) Fall();
    else FakeFall();
}

void SceneElement::Fall() {
    Log::Debug("Fall {0}", GetGameObject()->Name());
    _lastTransformSyncTime = Now();
    // No stillness is looked for until this time has passed, so a body that has not yet gained
    // speed is not taken for resting.
    _stopFallCounter = StopFallDuration;
    _targetPosition = GetTransform().LocalPosition();
    SetState(SceneElementState::Falling);
}

void SceneElement::FakeFall() {
    Log::Debug("Fake Fall {0}", GetGameObject()->Name());
    _stopFallCounter = StopFallDuration;
    // Past 1, so no blend left over from an earlier change acts during the fall.
    _simulationStep = 1.1f;
    SetState(SceneElementState::Falling);
}

void SceneElement::ProcessFalling() {
    ApplyForce();
    const float step = Runtime::Instance().FixedDeltaTime();
    _stopFallCounter -= step;
    const Transform& transform = GetTransform();
    const Vec3 position = transform.LocalPosition();
    const Vec3 rotation = transform.LocalEulerAngles();
    if (_stopFallCounter > 0) {
        // The previous pose is also refreshed during the waiting time, so the first comparison
        // spans one fixed step.
        _prevRotation = rotation;
        _prevPosition = position;
        return;
    }
    // The counter is zero or negative here and its size is the time since the wait ended, so a
    // fall that never settles is ended after StopFallDuration plus MaxFallDuration.
    if (std::fabs(_stopFallCounter) >= MaxFallDuration) {
        StopFalling();
        return;
    }
    // Angles are compared as read, without wrapping: a turn across 0 counts as movement.
    const Vec3 dp = position - _prevPosition, dr = rotation - _prevRotation;
    // The sum is squared and mixes length units with degrees. At a fixed step of 0.02 the limit is
    // 0.00002, a movement of about 0.0045 in one step.
    if (glm::dot(dp, dp) + glm::dot(dr, dr) > step * 0.001f) {
        _prevRotation = rotation;
        _prevPosition = position;
        return;
    }
    // The still time adds up over the whole fall.
    _deactivationTimer += step;
    if (_deactivationTimer >= DeactivationDelay) StopFalling();
}

void SceneElement::StopFalling() {
    Log::Debug("StopFalling: element {0}", GetGameObject()->Name());
    // Going idle first makes the body kinematic again, so the pose read below is the final one.
    SetState(SceneElementState::Idle);
    _requireSimulationStop = true;
    if (_deselectOnStopFalling) {
        // Cleared before the calls below, so the request is carried out once even if they lead
        // back here.
        _deselectOnStopFalling = false;
        if (_gameScene) _gameScene->DeselectElement(*this);
        if (_domainElement) _domainElement->Deselect();
    }
    const Transform& transform = GetTransform();
    // The resting pose becomes the target; otherwise a later blend would start towards the pose
    // from before the fall.
    _targetPosition = transform.LocalPosition();
    _targetRotation = transform.LocalEulerAngles();
    _deactivationTimer = 0;
}

// The pose and the model.

void SceneElement::SyncPosition(const Vec3& position) {
    _targetPosition = position;
    GetTransform().SetLocalPosition(position);
}

void SceneElement::SetLocalPosition(const Vec3& position) {
    // Without a state to write to, the transform is not moved either, so the two do not drift
    // apart.
    if (!_domainElement || !_domainElement->State()) return;
    GetTransform().SetLocalPosition(position);
    _domainElement->State()->SetPosition(GeneralExtensions::ToModelVector3(position));
    _targetPosition = position;
}

void SceneElement::SyncRotation(float yaw) {
    if (!_domainElement) return;
    _currentRotation.y = _targetRotation.y = yaw;
    // The tilt is read back from the transform, so only the yaw changes.
    const Vec3 angles = GetTransform().LocalEulerAngles();
    SetRotation(angles.x, yaw, angles.z);
}

void SceneElement::SyncAngles(float x, float y, float z) {
    _currentRotation.y = _targetRotation.y = y;
    SetRotation(x, y, z);
}

// Writes the state and the transform together, so the model also follows the intermediate angles
// of a blend. Without a state neither is changed.
void SceneElement::SetRotation(float x, float y, float z) {
    if (!_domainElement || !_domainElement->State()) return;
    _domainElement->State()->SetRotation(Vector3(x, y, z));
    GetTransform().SetLocalEulerAngles(Vec3(x, y, z));
}

// Copies the actual pose into the state, unlike the setters, which write a value they were given
// to both sides.
void SceneElement::SyncTransformToModel() {
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    if (!state) return;
    const Transform& transform = GetTransform();
    state->SetRotation(GeneralExtensions::ToModelVector3(transform.LocalEulerAngles()));
    state->SetPosition(GeneralExtensions::ToModelVector3(transform.LocalPosition()));
}

void SceneElement::UpdateState() {
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    // An element inside a deck is hidden.
    if (state) SetActive(!state->DeckId().has_value());
}

void SceneElement::SyncVisibility() {
    if (_domainElement) SetActive(_domainElement->IsVisible());
}

void SceneElement::SetActive(bool active) { GetGameObject()->SetActive(active); }

// The face turns the mesh container inside the element, so the element's own rotation, kept in the
// model, is not affected.
void SceneElement::SyncFace() {
    auto* view = View();
    Transform* container = view ? view->MeshContainer() : nullptr;
    if (!container) return;
    const auto state = _domainElement ? _domainElement->State() : nullptr;
    if (!state) {
        Log::Debug("Can't sync face for element '{0}', no domain element found", _id);
        return;
    }
    const auto rotation = FaceRotation();
    if (!rotation) return;
    container->SetLocalEulerAngles(*rotation);
    // The collider is refreshed after the mesh has turned, and the body is woken so that a
    // sleeping one reacts to the new shape.
    view->UpdateCollider();
    if (auto* body = Body()) body->WakeUp();
}

std::optional<Vec3> SceneElement::FaceRotation() const {
    const uint8_t face = BottomFace();
    // With six faces the indices 0 to 5 give a rotation and 6 gives none; an empty table gives
    // none for any index.
    if (face >= _faces.size()) return std::nullopt;
    return _faces[face];
}

void SceneElement::UpdateMesh() {
    auto* view = View();
    if (!view) return;
    try {
        view->UpdateMesh();
    } catch (const std::exception& error) {
        Log::Error(Format("Can`t rebuild the view of element {0}", _id), error);
    }
    // Face and selection are applied again even after a failed rebuild, so what the view still
    // shows matches the model.
    SyncFace();
    SyncSelection();
}

// Records the pose a blend starts from. Methods that set a new target call this so that
// MoveToPosition turns from the present rotation and not from an older one.
void SceneElement::UpdateStartValues() {
    const Transform& transform = GetTransform();
    _startMovePosition = transform.LocalPosition();
    _startRotation = transform.LocalRotation();
}

}  // namespace cv
