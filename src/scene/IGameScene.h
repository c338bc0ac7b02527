#pragma once
// The table scene facade, as far as the parts built so far need it: its camera, the mesh
// factory its elements are built with, its resources, the deselection of an element, the
// signals of elements joining the scene, and whether a detail popup or the rule viewer
// is open over it (while so, a press on the table does not switch the cursor to its click
// state). Each answers null while the scene has no such part yet.
namespace cv {

class ElementMeshFactory;
class ElementsQueueCompleteSignal;
class IResourceManager;
class ISceneCamera;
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
    // Signals that the element is no longer selected, for the selection display.
    virtual void DeselectElement(SceneElement& element) = 0;
    virtual bool DetailShown() const = 0;
    virtual void SetDetailShown(bool shown) = 0;
};

}  // namespace cv
