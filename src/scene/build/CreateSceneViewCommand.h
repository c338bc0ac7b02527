#pragma once
// The scene view, the dispatcher of the table's input: a component of the kind "SceneView"
// added to the scene object, given the table scene (for its touch assist), bound as
// ISceneView and announced by SceneViewCreatedSignal.
// While that kind is not registered nothing is added or bound (logged).
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GameObject;
class Injector;
class SceneViewCreatedSignal;

class CreateSceneViewCommand : public Command {
public:
    static constexpr const char* ViewKind = "SceneView";

    explicit CreateSceneViewCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _scene;
    std::shared_ptr<SceneViewCreatedSignal> _sceneViewCreatedSignal;
};

}  // namespace cv
