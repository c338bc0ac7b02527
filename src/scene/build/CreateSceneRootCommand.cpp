/*
 * Builds the objects under which the camera, light, view and table commands hang their own, so it
 * has to run before those are constructed: they resolve SCENE in their constructors. The ground
 * plane comes last, so a missing plane template still leaves the scene object, the elements' root
 * and the room in place.
 */
#include "scene/build/CreateSceneRootCommand.h"

#include "app/AppElement.h"
#include "base/Log.h"
#include "core/input/InputReciever.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "platform/compose/ContextKeys.h"
#include "platform/compose/Injector.h"
#include "scene/build/SceneTemplates.h"
#include "scene/elements/SceneSurface.h"

namespace cv {

CreateSceneRootCommand::CreateSceneRootCommand(Injector& injector)
    : _injector(injector), _contextView(injector.Get<GameObject>(ContextKeys::CONTEXT_VIEW)) {}

void CreateSceneRootCommand::Execute() {
    // Made once: a second run finds it.
    if (_injector.HasBinding<GameObject>(AppElement::SCENE))
        if (auto scene = _injector.Get<GameObject>(AppElement::SCENE); scene && !scene->IsDestroyed()) return;
    // A scene object that is bound but destroyed also gets here, so the scene is built anew after
    // a teardown.
    auto scene = GameObject::Create("SCENE", _contextView.get());
    _injector.BindValue(scene, AppElement::SCENE);
    _injector.BindValue(GameObject::Create("elements-root", scene.get()), AppElement::SCENE_ROOT);
    Templates::Instantiate(SceneTemplates::NearSkyboxPath, scene.get());

    if (!Templates::Has(SceneTemplates::SurfacePath)) {
        Log::Error("Couldn`t load table surface prefab from resources");
        return;
    }
    // The template brings only a box collider with its top at y = 0; the surface and its receiver
    // are added to the copy here.
    auto ground = Templates::Instantiate(SceneTemplates::SurfacePath, scene.get());
    ground->SetLayer(Layers::Scene);
    auto surface = ground->AddComponent<SceneSurface>();
    auto receiver = ground->AddComponent<InputReciever>();
    surface->SetInputReciever(receiver);
    receiver->SetSceneObject(surface);
    receiver->SetRecieverType(InputRecieverType::SceneObject);
    _injector.BindValue(surface, AppElement::SCENE_SURFACE);
}

}  // namespace cv
