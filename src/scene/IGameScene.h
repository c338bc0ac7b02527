#pragma once
// The table scene facade, as far as the parts built so far need it: its camera, the mesh
// factory its elements are built with, its resources and sounds, its helpers and magnetic
// grids, the table surface as an element, what lies on an element, the selection and
// deselection of an element, the signals of elements joining the scene, and whether a detail
// popup or the rule viewer is open over it (while so, a press on the table does not switch the
// cursor to its click state). Each answers null while the scene has no such part yet.
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class ElementMeshFactory;
class ElementsQueueCompleteSignal;
class IAudioManager;
class IMagneticManager;
class IResourceManager;
class ISceneCamera;
class ISceneElementInfo;
class ISceneUtil;
class SceneElement;
class SceneElementEvent;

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
};

}  // namespace cv
