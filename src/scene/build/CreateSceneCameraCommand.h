#pragma once
// The camera rig: a copy of "scene/SceneCamera" under the scene object, bound under
// SCENE_CAMERA_VIEW_ROOT, its first camera under SCENE_CAMERA and its rig component as
// ISceneCameraView, announced by SceneCameraCreatedSignal; the start-up camera is then
// destroyed. Without the template nothing changes (logged). A copy without a rig component is
// logged and ends the command there, the start-up camera deactivated but kept. The start-up
// camera is optional: without one bound nothing is deactivated or destroyed.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class Camera;
class GameObject;
class Injector;
class SceneCameraCreatedSignal;

class CreateSceneCameraCommand : public Command {
public:
    explicit CreateSceneCameraCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _sceneRoot;
    std::shared_ptr<Camera> _startupCamera;
    std::shared_ptr<SceneCameraCreatedSignal> _sceneCameraCreatedSignal;
};

}  // namespace cv
