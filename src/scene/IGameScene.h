#pragma once
// The table scene facade, as far as the parts built so far need it: its camera, the mesh
// factory its elements are built with, its resources and sounds, its helpers and magnetic
// grids, the table surface as an element, what lies on an element, the selection and
// deselection of an element, the model, the element registry, the input, local cursor, hover
// and selection it hands out, the signals of elements joining the scene, and whether a detail
// popup or the rule viewer is open over it (while so, a press on the table does not switch the
// cursor to its click state). Each answers null while the scene has no such part yet.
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
class ElementsQueueCompleteSignal;
class IAudioManager;
class IElementHover;
class IElementSelection;
class IGameElements;
class IInputManager;
class ILocalCursor;
class IMagneticManager;
class IResourceManager;
class ISceneCamera;
class ISceneElementInfo;
class ISceneUtil;
class InputReciever;
class Model;
class SceneElement;
class SceneElementEvent;
class SceneObject;

class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual ISceneCamera* Camera() = 0;
    // An element's scene object joined the scene.
    virtual SceneElementEvent& OnElementAdded() = 0;
    // The scene's creation queue ran dry (its element registry's OnQueueComplete).
    virtual ElementsQueueCompleteSignal& OnElementsQueueComplete() = 0;
    // The one mesh factory of the scene; element views build with it.
    virtual ElementMeshFactory* MeshFactory() = 0;
    virtual IResourceManager* ResourceManager() = 0;
    virtual IAudioManager* AudioManager() = 0;
    virtual ISceneUtil* Util() = 0;
    virtual IMagneticManager* MagneticManager() = 0;
    // The table surface standing in for an element, for what lies under another element.
    virtual ISceneElementInfo* SurfaceElement() = 0;
    // The elements lying on the element (covered at least 0.65 by its bounds), and those lying
    // on them, among the movable active elements (all elements with `getAll`); never the
    // element itself.
    virtual std::vector<SceneElement*> CollectLayingOn(SceneElement& element, bool getAll) = 0;
    // Signals that the element is selected in the colour, or no longer selected, for the
    // selection display.
    virtual void SelectElement(SceneElement& element, const Vec4& color) = 0;
    virtual void DeselectElement(SceneElement& element) = 0;
    virtual bool DetailShown() const = 0;
    virtual void SetDetailShown(bool shown) = 0;
    virtual Model* DomainModel() { return nullptr; }
    virtual IGameElements* Elements() { return nullptr; }
    virtual IInputManager* InputManager() { return nullptr; }
    virtual ILocalCursor* LocalCursor() { return nullptr; }
    virtual IElementHover* Hover() { return nullptr; }
    virtual IElementSelection* Selection() { return nullptr; }
    // The scene build has finished.
    virtual bool IsLoaded() const { return false; }
    // Refreshes the lock icon and hover look of the element under the pointer.
    virtual void UpdateLockHovered() {}

    // The description's kind of the element's domain element (a random element's own kind,
    // without looking up what it draws); Any without one.
    static GameElementType KindOf(const Element* element);
    static GameElementType KindOf(const SceneElement* element);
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
