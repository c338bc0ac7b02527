#pragma once
// The table scene facade: the one object through which controllers, commands, services and
// views reach the 3D table. It owns the element registry and the camera, hover, selection and
// move state, passes on the scene's services, loads the scene from the model and announces
// when loading is done, and carries the element operations that menus, hot keys and
// controllers share; and whether a detail popup or the rule viewer is open over it (while so,
// a press on the table does not switch the cursor to its click state). A part the scene does
// not have (yet, the magnetic manager; the turn-based manager when the container has none)
// answers null, and every caller checks.
//
// The rules every facade shares (which scene object an input receiver stands for, what
// counts as locked, whose hidden area an element is) are written once here, on top of
// DomainModel.
#include <memory>
#include <vector>

#include "engine/scene/EngineMath.h"
#include "service/records/ManifestEnums.h"

namespace cv {

class Element;
class ElementMeshFactory;
class ElementMove;
class ElementsQueueCompleteSignal;
class IAudioManager;
class IElementFactory;
class IElementHover;
class IElementSelection;
class IGameElements;
class IInputManager;
class ILocalCursor;
class IMagneticManager;
class IPlayerCursors;
class IResourceManager;
class IRoutineRunner;
class ISceneCamera;
class ISceneElementInfo;
class ISceneUtil;
class ActivateSignal;
class DeactivateSignal;
class InputReciever;
class Model;
class SceneElement;
class SceneElementEvent;
class SceneObject;
class TurnbasedManager;

// Which load the scene is in; the sounds stay silent while it is not Unknown.
enum class LoadingStatus : int32_t { Unknown = 0, ResourceLoading = 1, SceneLoading = 2 };

class IGameScene {
public:
    using ElementList = std::vector<std::shared_ptr<Element>>;
    using SceneElements = std::vector<SceneElement*>;

    virtual ~IGameScene() = default;

    // Services passed on.
    virtual IAudioManager* AudioManager() = 0;
    virtual ILocalCursor* LocalCursor() = 0;
    virtual IRoutineRunner* RoutineRunner() = 0;
    virtual IResourceManager* ResourceManager() = 0;
    virtual void SetResourceManager(IResourceManager* resourceManager) = 0;
    virtual ElementMeshFactory* MeshFactory() = 0;
    virtual IElementFactory* ElementFactory() = 0;
    virtual ISceneUtil* Util() = 0;
    virtual Model* DomainModel() = 0;
    virtual IInputManager* InputManager() = 0;
    // The table surface standing in for an element, for what lies under another element.
    virtual ISceneElementInfo* SurfaceElement() = 0;
    virtual IMagneticManager* MagneticManager() = 0;
    virtual cv::TurnbasedManager* TurnbasedManager() = 0;

    // Own parts.
    virtual IGameElements* Elements() = 0;
    virtual IPlayerCursors* Cursors() = 0;
    virtual ISceneCamera* Camera() = 0;
    virtual IElementHover* Hover() = 0;
    virtual IElementSelection* Selection() = 0;
    virtual ElementMove* Move() = 0;

    // Own signals. An element's scene object joined or left the scene (dispatched by the
    // registry); the creation queue ran dry (the registry's OnQueueComplete).
    virtual ActivateSignal& OnActivate() = 0;
    virtual DeactivateSignal& OnDeactivate() = 0;
    virtual SceneElementEvent& OnElementAdded() = 0;
    virtual SceneElementEvent& OnElementRemoved() = 0;
    virtual ElementsQueueCompleteSignal& OnElementsQueueComplete() = 0;

    // State.
    virtual bool IsActive() const = 0;
    // The scene build has finished (until Clear).
    virtual bool IsLoaded() const = 0;
    virtual bool DetailShown() const = 0;
    virtual void SetDetailShown(bool shown) = 0;
    virtual cv::LoadingStatus LoadingStatus() const = 0;
    virtual void SetLoadingStatus(cv::LoadingStatus status) = 0;

    // Life cycle.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void LoadFromModel() = 0;
    virtual void Clear() = 0;
    virtual void TurnOffCamera() = 0;

    // Element operations.
    // The elements lying on the element, and those lying on them (all elements with `getAll`,
    // else the movable ones); never the element itself.
    virtual SceneElements CollectLayingOn(SceneElement& element, bool getAll) = 0;
    virtual void FlipActive(SceneElement* target) = 0;
    virtual void ChangeLockActive(bool doLock) = 0;
    virtual void ChangeLock(bool doLock, const SceneElements& elements) = 0;
    virtual void SwitchLockActive() = 0;
    // Refreshes the lock icon and hover look of the element under the pointer.
    virtual void UpdateLockHovered() = 0;
    // Signals that the element is selected in the colour, or no longer selected, for the
    // selection display.
    virtual void SelectElement(SceneElement& element, const Vec4& color) = 0;
    virtual void DeselectElement(SceneElement& element) = 0;
    // What an action applies to: the local player's selection and the hovered element, or the
    // target alone when nothing is selected.
    virtual ElementList GetActiveElements(const std::shared_ptr<Element>& targetElement) = 0;
    virtual SceneElements GetActiveSceneElements(SceneElement* targetElement) = 0;
    // The height of what lies on the scene layer below the footprint; 0 over nothing.
    virtual float CheckGroundAtPoint(const Vec3& position, const Vec3& bounds) = 0;
    // Collision staging around moves and rotations.
    virtual SceneElements& ElementsToCollide() = 0;
    virtual SceneElements CollectCollisionsToRotate(const SceneElements& elements, bool excludeInitial) = 0;
    virtual SceneElements CollectCollisions(const SceneElements& elements, bool excludeInitial) = 0;
    virtual SceneElements DispatchAndReturnCollisions() = 0;
    virtual void DispatchCollisions() = 0;
    virtual bool HasMovingElements() = 0;

    // The description's kind of the element's domain element (a random element's own kind,
    // without looking up what it draws); Any without one.
    static GameElementType KindOf(const Element* element);
    static GameElementType KindOf(const SceneElement* element);
    // The model is in Game, Demo or DemoGame: the behaviours' permissions apply.
    static bool InPlayMode(const Model* model);
    // The domain elements of the scene elements, in order; those without one are left out.
    static ElementList DomainElementsOf(const SceneElements& elements);
    // The scene object of a receiver of kind SceneObject; null for any other.
    SceneObject* GetSceneObject(const InputReciever* receiver) const;
    // The scene element whose receiver (main or upright) it is; null when the receiver's scene
    // object is not an element.
    SceneElement* GetSceneElement(const InputReciever* receiver) const;
    // False for none and for decks and bags; a board by its board lock; else the element's lock.
    bool IsLocked(const SceneElement* element) const;
    // A board that is locked; false for none.
    static bool IsLockedBoard(const Element* element);
    bool IsLockedBoard(const SceneElement* element) const;
    static bool IsHiddenArea(const SceneElement* element);
    // A hidden area while the local player has no seat or another seat colour than its own.
    bool IsOthersHiddenArea(const SceneElement* element);
};

}  // namespace cv
