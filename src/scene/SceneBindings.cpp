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
