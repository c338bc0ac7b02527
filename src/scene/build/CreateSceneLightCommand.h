#pragma once
// The scene's light: the three-colour ambient light (sky 161, equator 225, ground black, at
// intensity 1.1) and a copy of the directional light "scene/scene-light-directional" under the
// scene object, bound under SCENE_LIGHT.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GameObject;
class Injector;

class CreateSceneLightCommand : public Command {
public:
    explicit CreateSceneLightCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _sceneRoot;
};

}  // namespace cv
