#pragma once

namespace cv {

class ElementsQueueCompleteSignal;
class ISceneCamera;
class SceneElementEvent;

// The table scene, as far as the overlay needs it so far: its camera (null before the
// scene has one).
class IGameScene {
public:
    virtual ~IGameScene() = default;
    virtual ISceneCamera* Camera() = 0;
    // An element's scene object joined the scene.
    virtual SceneElementEvent& OnElementAdded() = 0;
    // The scene's creation queue ran dry (its element registry's OnQueueComplete).
    virtual ElementsQueueCompleteSignal& OnElementsQueueComplete() = 0;
};

}  // namespace cv
