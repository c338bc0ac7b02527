#include "scene/SceneBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "model/Model.h"
#include "scene/SceneSignals.h"
#include "scene/build/SceneTemplates.h"
#include "scene/build/UpdateSkyboxCommand.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/IAnalytics.h"
#include "core/IRoutineRunner.h"
#include "core/audio/AudioManager.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "scene/GameScene.h"
#include "scene/elements/IElementFactory.h"
#include "scene/SceneUtil.h"

namespace cv {

void SceneBindings::Provide() {
    MaterialTemplates::RegisterClientTemplates();
    SceneTemplates::Register();
    BindingTables::Provide("SceneCameraCreatedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SceneCameraCreatedSignal>(); });
    BindingTables::Provide("SceneViewCreatedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SceneViewCreatedSignal>(); });
    BindingTables::Provide("UpdateSkyboxSignal -> UpdateSkyboxCommand", [](AppContext& c) {
        c.Commands().Bind<UpdateSkyboxSignal>().To<UpdateSkyboxCommand>();
    });
    BindingTables::Provide("ISceneUtil -> SceneUtil", [](AppContext& c) {
        c.Injections().BindFactory<ISceneUtil>(
            [](Injector& injector) {
                auto resources = injector.TryGet<IResourceManager>();
                auto input = injector.TryGet<IInputManager>();
                return std::make_shared<SceneUtil>(injector.Get<Model>().get(), nullptr, input.get(), resources.get(),
                                                   injector.TryGet<ShowElementActionsSignal>());
            },
            true);
    });
    BindingTables::Provide("IGameScene -> GameScene", [](AppContext& c) {
        c.Injections().BindFactory<IGameScene>(
            [](Injector& injector) {
                auto scene = std::make_shared<GameScene>();
                // Services the container does not hold yet (the element factory, the local
                // cursor) stay empty, and what needs them does nothing.
                scene->Analytics = injector.TryGet<IAnalytics>().get();
                scene->RoutineRunnerService = injector.TryGet<IRoutineRunner>().get();
                scene->Domain = injector.Get<Model>().get();
                scene->Meshes = injector.TryGet<ElementMeshFactory>().get();
                scene->Factory = injector.TryGet<IElementFactory>().get();
                auto util = injector.TryGet<ISceneUtil>();
                scene->SceneUtil = util.get();
                if (auto own = std::dynamic_pointer_cast<SceneUtil>(util)) own->SetGameScene(scene.get());
                auto audio = injector.TryGet<IAudioManager>();
                scene->Audio = audio.get();
                // No sound plays while the scene loads.
                if (auto manager = std::dynamic_pointer_cast<AudioManager>(audio)) {
                    std::weak_ptr<GameScene> weak = scene;
                    manager->IsSceneLoading = [weak] {
                        auto live = weak.lock();
                        return live && live->LoadingStatus() != LoadingStatus::Unknown;
                    };
                }
                scene->Cursor = injector.TryGet<ILocalCursor>().get();
                scene->Resources = injector.TryGet<IResourceManager>().get();
                scene->Input = injector.TryGet<IInputManager>().get();
                scene->SettingsProvider = injector.TryGet<ILocalSettingsProvider>();
                scene->OnLoadSignal = injector.TryGet<GameSceneLoadedSignal>();
                scene->SceneLoadedSignal = injector.TryGet<SceneLoadedSignal>();
                scene->LoadingDialogCloseSignal = injector.TryGet<LoadingDialogCloseSignal>();
                scene->RestartTutorialSignal = injector.TryGet<RestartTutorialSignal>();
                scene->LoadChatLogSignal = injector.TryGet<LoadChatLogSignal>();
                scene->ResetCameraSignal = injector.TryGet<ResetCameraSignal>();
                scene->SelectElementSignal = injector.TryGet<SelectElementSignal>();
                scene->DeselectElementSignal = injector.TryGet<DeselectElementSignal>();
                scene->InitGameScene();
                return std::static_pointer_cast<IGameScene>(scene);
            },
            true);
    });
    BindingTables::Provide("ElementMeshFactory", [](AppContext& c) {
        c.Injections().BindFactory<ElementMeshFactory>(
            [](Injector& injector) {
                return std::make_shared<ElementMeshFactory>(injector.Get<Model>().get(),
                                                            injector.Get<IResourceManager>(),
                                                            injector.Get<ModelUnloadResourcesSignal>());
            },
            true);
    });
}

}  // namespace cv
