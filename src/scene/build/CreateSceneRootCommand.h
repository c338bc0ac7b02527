#pragma once
// The first step of the scene build: the object "SCENE" under the context's root view (bound
// under SCENE), "elements-root" under it for the scene elements (SCENE_ROOT), the room of
// skybox walls ("NearSkybox", hidden until a skybox dresses it), and the pickable ground
// plane, a copy of "scene/SceneSurface" on the layer "Scene" with its SceneSurface and input
// receiver linked both ways (bound as SceneSurface under SCENE_SURFACE). Does nothing when
// the scene object exists already. A missing ground-plane template is logged and leaves the
// ground plane unbound.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GameObject;
class Injector;

class CreateSceneRootCommand : public Command {
public:
    explicit CreateSceneRootCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _contextView;
};

}  // namespace cv
