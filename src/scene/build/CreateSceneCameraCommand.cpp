/*
 * Hands the picture over from the start-up camera to the table's rig in a fixed order: the old
 * camera is switched off before the copy is made, and destroyed only after the signal's listeners
 * have met the new view. The scene object is resolved in the constructor, so the scene root has to
 * be bound before this command is made.
 */
#include "scene/build/CreateSceneCameraCommand.h"

#include "app/AppElement.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/EngineExtensions.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/SceneSignals.h"
#include "scene/build/SceneTemplates.h"
#include "scene/camera/ISceneCameraView.h"

namespace cv {

CreateSceneCameraCommand::CreateSceneCameraCommand(Injector& injector)
    : _injector(injector),
      _sceneRoot(injector.Get<GameObject>(AppElement::SCENE)),
      _startupCamera(injector.TryGet<Camera>(AppElement::APP_STARTUP_CAMERA)),
      _sceneCameraCreatedSignal(SignalOf<SceneCameraCreatedSignal>(injector)) {}

void CreateSceneCameraCommand::Execute() {
    if (!Templates::Has(SceneTemplates::CameraPath)) {
        Log::Error("Couldn`t load scene camera prefab from resources");
        return;
    }
    GameObject* startup = _startupCamera ? _startupCamera->GetGameObject() : nullptr;
    if (startup) startup->SetActive(false);
    auto rig = Templates::Instantiate(SceneTemplates::CameraPath, _sceneRoot.get());
    _injector.BindValue(rig, AppElement::SCENE_CAMERA_VIEW_ROOT);
    // A rig without a camera leaves SCENE_CAMERA unbound, and the command goes on.
    if (auto camera = rig->GetComponentInChildren<Camera>(true)) _injector.BindValue(camera, AppElement::SCENE_CAMERA);
    std::shared_ptr<ISceneCameraView> view;
    try {
        // The lookup reports a missing component by throwing; the bindings made above stay in
        // place then.
        view = EngineExtensions::GetComponentByInterface<ISceneCameraView>(*rig);
    } catch (const std::exception& error) {
        Log::Error("The scene camera has no rig", error);
        return;
    }
    // Bound before the dispatch, so a listener can already fetch the view from the injector.
    _injector.BindValue(view);
    _sceneCameraCreatedSignal->Dispatch(view);
    if (startup) Scene::Current().Destroy(startup);
}

}  // namespace cv
