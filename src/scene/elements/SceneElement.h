#pragma once
// The scene object of one game element on the table: the bridge between the model's element
// and the engine's transform and rigid body. It holds the pose the element moves to, runs its
// small state machine (idle, moving, rotating, falling) and sets the body up for each state,
// interpolates other players' moves, decides when a fall has ended and writes its pose back
// into the element's state record.
//
// Physics per state: at rest a kinematic solid on layer "Scene" that falling elements land
// on; dragged, a kinematic trigger on layer "Default" that the downward probes and other
// elements ignore; rotated, kinematic on "Default"; falling, a dynamic solid on "Scene", the
// only state in which physics moves it.
//
// Cost: a resting element does a time comparison per frame and nothing per physics step (it
// takes part in the fixed steps only while it falls); its body set-up is checked again every
// StateSyncThreshold seconds, and its pitch and roll are levelled only when its transform
// moved. Falls are judged without allocation.
//
// Object layout (made by the element factory): this component, the ElementView, the hover,
// selection and highlight views and the Rigidbody on the element object; under it
// "colliders-root" with "collider" (the object of the main input receiver) and, for upright
// tokens, "verticalCollider". Main thread only.
//
// Faces: the view's mesh container turns to the face table's rotation of the model's bottom
// face; a face outside the table (a peer may send one) is never used as an index, so the mesh
// keeps the face it shows. A flip's tweens die with the element.
//
// Ground probing: heights under a dragged element are found by sphere casts down from
// RaycastHeight on the "Scene" layer (so dragged elements, on "Default", are never ground);
// a box collider is probed along its long side by a row of spheres of its half short side,
// and one whose short side is not positive once at its point.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/EnumNames.h"
#include "model/elements/ElementAnimationState.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "scene/elements/ISceneElementInfo.h"
#include "scene/elements/SceneObject.h"

namespace cv {

class BoxCollider;
class Element;
class ElementHighlightView;
class ElementHoverView;
class ElementSelectionView;
class ElementView;
class IGameScene;
class Tween;

enum class SceneElementState : int32_t { Uninitialized = 0, Idle = 1, Moving = 2, Rotating = 3, Falling = 4 };

class SceneElement : public SceneObject, public ISceneElementInfo, public ICollisionHandler {
public:
    // Seconds between the unforced checks of the body set-up.
    static constexpr float StateSyncThreshold = 3.0f;
    // Still time that ends a fall.
    static constexpr float DeactivationDelay = 0.2f;
    // A fall lasts at most this long after its first StopFallDuration seconds.
    static constexpr float MaxFallDuration = 7.0f;
    static constexpr float GroundFloatOffset = 1.0f;
    static constexpr float StopFallDuration = 0.35f;

    SceneElement() { SetTakesPart(BehaviourPhase::FixedUpdate, false); }
    ~SceneElement() override;

    // ISceneElementInfo.
    bool IsActive() const override;
    int64_t ElementId() const override { return _elementId; }
    std::shared_ptr<Element> DomainElement() const override { return _domainElement; }
    Transform& CachedTransform() const override { return GetTransform(); }

    // Binds the object to its element and builds its view; false (the object deactivated)
    // when no mesh can be built. An error of the build is logged and ends only this element's
    // creation.
    virtual bool InitElement(std::shared_ptr<Element> element, IGameScene* scene);
    virtual void ResetColor();
    // Called on each physics step of a fall.
    virtual void ApplyForce() {}
    virtual void ProcessFalling();
    virtual float GetRotationAngle(const Vec3& point) const;
    virtual void AbortTake();
    virtual void Take(const Vec3& point, const Vec3& offset);
    virtual void StopMove();
    // Receives the last frame's displacement when a drag ends.
    virtual void SetForce(const Vec3&) {}
    virtual void FakeStopMove();
    virtual void FakeFall();
    virtual void Fall();
    virtual Vec3 Move(const Vec3& point);
    // Snaps a dropped element onto the magnetic grid of what lies under it; cards and tiles
    // first try to line up with a neighbour.
    virtual void AlignOnFall();
    // Animates the mesh over to the model's (new) bottom face; `initiated` on the flipping client.
    virtual void Flip(bool initiated);

    // Queries.
    SceneElementState State() const { return _state; }
    bool IsMoving() const { return _state == SceneElementState::Moving; }
    bool IsRotating() const { return _state == SceneElementState::Rotating; }
    bool IsFalling() const { return _state == SceneElementState::Falling; }
    // The element state record's bottom face; 0 without one.
    uint8_t BottomFace() const;
    int32_t Id() const { return _id; }
    // Null when missing or destroyed.
    Rigidbody* Body() const { return _body.Get(); }
    ElementView* View() const;
    // The visuals of the element; null when missing or destroyed.
    ElementHoverView* Hover() const;
    ElementSelectionView* Selection() const;
    ElementHighlightView* Highlight() const;
    IGameScene* GameScene() const { return _gameScene; }
    const Vec3& TargetPosition() const { return _targetPosition; }
    const Vec3& TargetRotation() const { return _targetRotation; }

    // The Euler rotation of the mesh container for each bottom face (the factory's table).
    const std::vector<Vec3>& Faces() const { return _faces; }
    void SetFaces(std::vector<Vec3> faces) { _faces = std::move(faces); }
    // The elements that touched this one when its drag began.
    std::vector<Handle<SceneElement>>& LastCollidedElements() { return _lastCollidedElements; }
    // Read and cleared by the deck handling when a drag ends.
    SceneElement* StackOnFallTarget() const { return _stackOnFallTarget.Get(); }
    void SetStackOnFallTarget(const Handle<SceneElement>& target) { _stackOnFallTarget = target; }

    // Flags of the element handling and the drop sound.
    bool RequireSimulationStop() const { return _requireSimulationStop; }
    void SetRequireSimulationStop(bool value) { _requireSimulationStop = value; }
    bool RequirePhysicsUpdate() const { return _requirePhysicsUpdate; }
    void SetRequirePhysicsUpdate(bool value) { _requirePhysicsUpdate = value; }
    bool PlaySoundOnDrop() const { return _playSoundOnDrop; }
    void SetPlaySoundOnDrop(bool value) { _playSoundOnDrop = value; }
    bool PlaySoundNetworkEvent() const { return _playSoundNetworkEvent; }
    void SetPlaySoundNetworkEvent(bool value) { _playSoundNetworkEvent = value; }
    bool PlaySoundWasAlligned() const { return _playSoundWasAlligned; }
    void SetPlaySoundWasAlligned(bool value) { _playSoundWasAlligned = value; }
    bool DeselectOnStopFalling() const { return _deselectOnStopFalling; }
    void SetDeselectOnStopFalling(bool value) { _deselectOnStopFalling = value; }

    // Tunables and progress.
    float MoveStartHeight() const { return _moveStartHeight; }
    // Keep pitch and roll at 0: boards, bags and upright tokens.
    bool IsAxisAligned() const { return _isAxisAligned; }
    // Interpolation progress; 1 or more means none is pending.
    float SimulationStep() const { return _simulationStep; }
    float LastTransformSyncTime() const { return _lastTransformSyncTime; }
    void SetLastTransformSyncTime(float time) { _lastTransformSyncTime = time; }
    // Drag interpolation per second.
    float MoveSpeed() const { return _moveSpeed; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    // Start height and length of the downward probes.
    float RaycastHeight() const { return _raycastHeight; }
    void SetRaycastHeight(float height) { _raycastHeight = height; }

    // Drag, in the element handling's order: Take, per pointer move Move (or
    // UpdateMoveOffset), per frame PrecalculatePositionDelta and MoveToPosition, StopMove.
    void PrecalculatePositionDelta(float heightDelta);
    void MoveToPosition(bool rotateAngles);
    void UpdateMoveOffset(const Vec3& offset);
    // Where the dragged element sits from the pointer's table point (y is 0).
    const Vec3& MoveOffset() const { return _moveOffset; }
    // Rotation drag: TakeToRotate, per pointer move GetRotationAngle and Rotate, StopMove.
    void TakeToRotate(const Vec3& point, const Vec3& pivot);
    void Rotate(float angle);

    // Other players' changes.
    void NetworkSetPosition(const Vec3& position, bool taken);
    void SyncRotation();
    void SyncTransformFromModel();
    void SyncSimulation();
    void StopFalling();

    // The pose and the model.
    void SyncPosition(const Vec3& position);
    void SetLocalPosition(const Vec3& position);
    void SyncRotation(float yaw);
    void SyncAngles(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    void SyncTransformToModel();
    void UpdateState();
    void SyncVisibility();
    void SetActive(bool active);
    // Shows the model's bottom face at once.
    void SyncFace();
    // Rebuilds the mesh through the view, then shows the face and the selection.
    void UpdateMesh();
    // Shows the selection in the selecting player's seat colour (grey without one), or hides it.
    void SyncSelection();
    // Pass the element to the scene's selection handling.
    void SelectElement(const Vec4& color);
    void DeselectElement();
    // Asks the model for the animation state (shared with the other players) and shows it when
    // the model takes it; false when it does not.
    bool SwitchAnimationState(ElementAnimationState state);

    // Ground probing and magnetic alignment. The height at which the element must be held so
    // that its collider's bottom floats GroundFloatOffset above what lies under its target.
    float CheckGround();
    // Puts the element at once onto that height under its target position (the model too).
    void UpdatePositionImmidiate();
    // The highest surface under the element's footprint around a point; 0 at the lowest.
    float CheckGroundAtPoint(const Vec3& point);
    // The element (or the table surface) straight under the element; null when none.
    ISceneElementInfo* GetMagneticElementUnder(bool excludeMagnetic);
    // The probe points of a box collider, in its local space, and the probe radius.
    struct CapsuleSamples {
        std::vector<Vec3> Points;
        float Radius = 0;
    };
    static CapsuleSamples DetectCapsuleBounds(const BoxCollider& box);
    // The highest hit of a sphere cast down from the position over RaycastHeight on "Scene",
    // leaving out this element, dragged elements, triggers and upright or hull parts that
    // stand above this element's bottom; 0 without one.
    float GetSphereHitPointMax(const Vec3& position, float radius);

    // Re-parents the elements under this one, runs `move`, puts them under this one's parent
    // again and writes their transforms into the model: what lies on it moves and turns with it.
    void CarryAlong(const std::vector<SceneElement*>& carried, const std::function<void()>& move);

    // The drop sound: the first landing after a drop, from above, sounds.
    void OnCollisionEnter(const Collision& collision) override;
    // Hooks of the element handling before a release, and of the view after its collider changed.
    void OnPrerelease() {}
    void ResetPhysics() {}

    // The body set-up of the current state; unforced at most every StateSyncThreshold seconds.
    void SyncLocalState(bool forced);

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void SetState(SceneElementState state);
    // The face table's rotation of the model's bottom face; none when the face lies outside it.
    std::optional<Vec3> FaceRotation() const;

private:
    void EndFlip(bool initiated);
    void AlignAxis();
    void RotateAngles();
    void UpdateStartValues();

    Handle<Rigidbody> _body;
    Handle<ElementView> _view;
    Handle<ElementHoverView> _hover;
    Handle<ElementSelectionView> _selection;
    Handle<ElementHighlightView> _highlight;
    // The running flip: the turn of the mesh container and its lift.
    std::shared_ptr<Tween> _anim1;
    std::shared_ptr<Tween> _anim;
    IGameScene* _gameScene = nullptr;
    std::shared_ptr<Element> _domainElement;
    int32_t _id = 0;
    int64_t _elementId = 0;
    SceneElementState _state = SceneElementState::Uninitialized;
    std::vector<Vec3> _faces;
    std::vector<Handle<SceneElement>> _lastCollidedElements;
    Handle<SceneElement> _stackOnFallTarget;

    Vec3 _targetPosition{0};
    Vec3 _targetRotation{0};
    Vec3 _currentRotation{0};
    Vec3 _startMovePosition{0};
    Quat _startRotation{1, 0, 0, 0};
    Vec3 _vec{0};
    Vec3 _lastPos{0};
    Vec3 _moveOffset{0};
    Vec2 _moveAngles{0};
    Vec3 _prevPosition{0};
    Vec3 _prevRotation{0};
    Vec3 _lastPressedPoint{0};
    float _rotateOffset = 0;
    Vec3 _rotationStartPosition{0};
    Vec3 _rotationReferencePoint{0};
    float _targetMoveHeight = 0;

    bool _requireSimulationStop = false;
    bool _requirePhysicsUpdate = false;
    bool _playSoundOnDrop = false;
    bool _playSoundNetworkEvent = false;
    bool _playSoundWasAlligned = false;
    bool _deselectOnStopFalling = false;
    bool _isAxisAligned = true;
    float _moveStartHeight = 0;
    float _simulationStep = 0;
    float _lastTransformSyncTime = 0;
    float _lastStateSyncTime = 0;
    float _moveSpeed = 10;
    float _raycastHeight = 100;
    float _deactivationTimer = 0;
    float _stopFallCounter = 0;
    // The transform's change count when its pitch and roll were last levelled.
    uint64_t _alignedChange = ~uint64_t{0};
};

}  // namespace cv

CV_ENUM_NAMES(cv::SceneElementState, Uninitialized, Idle, Moving, Rotating, Falling);
