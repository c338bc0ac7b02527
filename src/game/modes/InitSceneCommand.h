#pragma once
// The scene initialisation of each client mode, the step after the scene's frame is built:
// it initialises the scene's controllers once, in one fixed order, puts the table camera at
// its configured start and asks the scene for the objects of the model's elements (made over
// the following frames). Game, Demo and DemoGame add the bag controller and the idle
// detection (and end the client's load timer, starting the scene's); Setup adds the bag
// controller; Preview adds nothing and then corrects the camera for the kind of the table's
// first element. The camera is left alone when the scene's camera model or the camera rig is
// not ours. What the commands need is taken from the container when they run; a missing
// surface, camera rig or controller ends the command, logged by the binder.
#include <optional>

#include "platform/compose/Command.h"
#include "service/records/ManifestEnums.h"

namespace cv {

class IGameScene;
class Injector;
class SceneCamera;
class SceneCameraView;

class InitSceneCommand : public Command {
public:
    explicit InitSceneCommand(Injector& injector) : _injector(injector) {}

    // The preview's starting angle and zoom for the kind of the model's first element (none
    // for a model without elements).
    static float GetDefaultAngle(std::optional<GameElementType> firstElement, float minAngle, float defaultAngle);
    static float GetDefaultZoom(std::optional<GameElementType> firstElement, float defaultZoom);

protected:
    void CreateSceneElements();
    virtual void InitGeneralControllers();
    void CameraSetup();
    // The scene's camera model and the rig, when both are ours; null otherwise.
    SceneCamera* OwnCamera();
    SceneCameraView* OwnCameraView();

    Injector& _injector;
};

class InitGameSceneCommand : public InitSceneCommand {
public:
    using InitSceneCommand::InitSceneCommand;
    void Execute();

protected:
    void InitGeneralControllers() override;
};

class InitSetupSceneCommand : public InitSceneCommand {
public:
    using InitSceneCommand::InitSceneCommand;
    void Execute();

protected:
    void InitGeneralControllers() override;
};

class InitPreviewSceneCommand : public InitSceneCommand {
public:
    using InitSceneCommand::InitSceneCommand;
    void Execute();

private:
    void CameraPreviewFix();
};

}  // namespace cv
