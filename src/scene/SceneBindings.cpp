#include "scene/SceneBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "core/IRoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputManager.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/screen/ScreenManager.h"
#include "model/Model.h"
#include "scene/ElementTemplates.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/build/SceneTemplates.h"
#include "scene/build/UpdateSkyboxCommand.h"
#include "scene/controllers/ElementHoverController.h"
#include "scene/controllers/ElementSelectionController.h"
#include "scene/elements/ElementFactory.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "scene/view/ISceneView.h"
#include "scene/view/LocalCursor.h"
#include "scene/view/LocalCursorController.h"
#include "scene/view/SelectionFrameView.h"

namespace cv {

void SceneBindings::Provide() {
    MaterialTemplates::RegisterClientTemplates();
    SceneTemplates::Register();
    ElementTemplates::Register();
    BindingTables::Provide("SceneCameraCreatedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SceneCameraCreatedSignal>(); });
    BindingTables::Provide("SceneViewCreatedSignal",
                           [](AppContext& c) { c.Injections().BindSingleton<SceneViewCreatedSignal>(); });
    BindingTables::Provide("UpdateSkyboxSignal -> UpdateSkyboxCommand", [](AppContext& c) {
        c.Commands().Bind<UpdateSkyboxSignal>().To<UpdateSkyboxCommand>();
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
    BindingTables::Provide("IElementFactory -> ElementFactory", [](AppContext& c) {
        c.Injections().BindFactory<IElementFactory>([](Injector&) { return std::make_shared<ElementFactory>(); }, true);
    });
    // The cursor is made before the table scene: its scene joins once the facade is bound.
    BindingTables::Provide("ILocalCursor -> LocalCursor", [](AppContext& c) {
        c.Injections().BindFactory<ILocalCursor>(
            [](Injector& injector) {
                auto cursor = std::make_shared<LocalCursor>(injector.TryGet<IRoutineRunner>(),
                                                            injector.TryGet<ScreenResolutionChangedSignal>());
                cursor->SetGameScene(injector.TryGet<IGameScene>().get());
                return cursor;
            },
            true);
    });
    BindingTables::Provide("LocalCursorController", [](AppContext& c) {
        c.Injections().BindFactory<LocalCursorController>(
            [](Injector& injector) {
                return std::make_shared<LocalCursorController>(injector.TryGet<IInputManager>(),
                                                               injector.TryGet<ILocalCursor>(),
                                                               injector.TryGet<GuiCloseSignal>());
            },
            true);
    });
    BindingTables::Provide("ElementHoverController", [](AppContext& c) {
        c.Injections().BindFactory<ElementHoverController>(
            [](Injector& injector) {
                return std::make_shared<ElementHoverController>(injector.Get<ISceneView>(), injector.Get<IGameScene>());
            },
            true);
    });
    BindingTables::Provide("ElementSelectionController", [](AppContext& c) {
        c.Injections().BindFactory<ElementSelectionController>(
            [](Injector& injector) {
                return std::make_shared<ElementSelectionController>(ElementSelectionController::Dependencies{
                    injector.TryGet<SelectionFrameView>(), injector.Get<ISceneView>(), injector.Get<IGameScene>(),
                    injector.TryGet<IInputManager>(), injector.TryGet<IAudioManager>(),
                    injector.TryGet<ShowElementActionsSignal>(), injector.TryGet<HideElementActionsSignal>()});
            },
            true);
    });
}

}  // namespace cv
