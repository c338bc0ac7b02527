#include "scene/SceneBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "model/Model.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"

namespace cv {

void SceneBindings::Provide() {
    MaterialTemplates::RegisterClientTemplates();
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
