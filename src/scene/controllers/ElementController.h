#pragma once
// The local player's handling of the table's elements. A drag that starts on an element takes
// it, with the rest of the local player's selection and what lies on each, under the player's
// control (with Control held it turns them about the grabbed element instead); while the
// pointer moves they follow it, their poses are written into the model every pointer event and
// reported as moves on the physics step at most every UpdatesRate seconds. Letting go stops
// them, gives up the control, deselects them where that applies and hands them to physics;
// the room's master starts each fall and reports each finished fall as a drop. The same
// controller answers the element hot keys (rotate in camera-aligned steps, move to the bottom
// of the pile, flip, lock, roll, the away camera key) and the radial menu's rotation.
//
// A drag whose grabbed element is destroyed ends at once (what it carried is released); the
// carried elements are looked up by id every frame, so a destroyed one just drops out.
//
// The drag path allocates nothing of its own: the per-frame and per-step sets live in buffers
// that keep their capacity. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "scene/controllers/ListenerSet.h"
#include "scene/controllers/IElementController.h"

namespace cv {

class AfkCameraActionSignal;
class BagController;
class DeckController;
class DropElementsSignal;
class Element;
class IGameScene;
class IInputDispatcher;
class IInputManager;
class ISceneView;
class InputReciever;
class Model;
class RotateElementSignal;
class SceneController;
class SceneElement;
class ShowElementActionsSignal;

class ElementController final : public IElementController {
public:
    // The shortest interval between two move reports, in seconds.
    static constexpr float UpdatesRate = 0.07f;

    struct Dependencies {
        std::shared_ptr<ISceneView> SceneView;
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<cv::SceneController> SceneController;
        std::shared_ptr<IInputManager> InputManager;
        Model* DomainModel = nullptr;
        std::shared_ptr<cv::DeckController> DeckController;
        std::shared_ptr<cv::BagController> BagController;
        std::shared_ptr<RotateElementSignal> RotateElement;
        std::shared_ptr<AfkCameraActionSignal> AfkCameraAction;
        std::shared_ptr<DropElementsSignal> DropElements;
        std::shared_ptr<ShowElementActionsSignal> ShowElementActions;
    };

    explicit ElementController(Dependencies dependencies);
    ~ElementController() override;
    ElementController(const ElementController&) = delete;
    ElementController& operator=(const ElementController&) = delete;

    void Init();
    void Cleanup();

    // Releases the scene elements: they stop, lose the control, and fall.
    void ReleaseElements(const std::vector<SceneElement*>& elements) override;
    // Releases everything the local player controls.
    void ReleaseElements();
    // The next physics step reports the moving elements at once.
    void ForceElementsUpdate() { _lastUpdateTime = 0; }

    // The keyboard and menu operations on the active elements.
    void RotateActive(bool counterClockWise, bool precise, bool snapToCamera, bool snapNearest, SceneElement* target);
    void RotateElements(std::vector<SceneElement*> elements, std::vector<float> angles, bool snapToCamera,
                        bool snapNearest);
    void MoveDownActive();
    void FlipElements();
    void LaunchActive() override;
    void RollDice();

    // The per-frame and per-physics-step work, as the scene view calls it.
    void HandleViewUpdate(float deltaTime);
    void HandleFixedUpdate();

    bool IsMoving() const { return _isMoving; }

private:
    void HandleViewOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& start);
    void HandleViewOnDrag(const std::shared_ptr<InputReciever>& target, const Vec2& delta);
    void HandleViewOnDragEnd(const std::shared_ptr<InputReciever>& target);
    void HandleViewOnHover(const std::shared_ptr<InputReciever>& target, bool over);
    void HandleFocusChange(bool focus);
    void HandleSetHover(const std::shared_ptr<SceneElement>& element);
    void HandleResetHover(const std::shared_ptr<SceneElement>& element);
    void HandleRotateElement(const std::shared_ptr<SceneElement>& target, float angle);

    void TakeToRotate(SceneElement& grabbed, const Vec2& reference);
    void TakeToMove(SceneElement& grabbed, const Vec2& reference);
    void HandleKeys();
    void MoveElements();
    void BatchPhysicsUpdate();
    void BatchElemntsDrop();
    void UpdateSimulation();
    void UpdateElements();
    // Ends a drag whose grabbed element was destroyed.
    void EndOrphanedDrag();

    bool MayInteract() const;
    bool IsPrimaryPointer() const;
    bool IsMaster() const;
    bool KeyDown(KeyCode key) const;
    bool KeyHeld(KeyCode key) const;
    void PlayError();
    // Fills `out` (cleared first) with the scene elements of the model's elements that pass
    // `test`, in the model's order; `controlled` keeps the local player's only. The buffer
    // keeps its capacity, so a frame allocates nothing here.
    template <class Test>
    void Collect(std::vector<SceneElement*>& out, bool controlled, Test&& test) const;

    Dependencies _d;
    IInputDispatcher* _sceneEvents = nullptr;
    float _lastUpdateTime = 0;
    std::vector<std::shared_ptr<Element>> _elementsToControl;
    Handle<SceneElement> _moveTarget;
    // The element the running drag began on, whichever kind of drag it is.
    Handle<SceneElement> _grabbed;
    bool _isMoving = false;
    bool _deselectOnDrop = false;
    bool _initialized = false;
    ListenerSet _listeners;

    // Buffers of the per-frame and per-step work.
    std::vector<SceneElement*> _frameElements;
    std::vector<std::shared_ptr<Element>> _reported;
    std::vector<float> _delays;
};

}  // namespace cv
