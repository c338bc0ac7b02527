// The scene's rows of the composition root.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "base/Log.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "scene/SceneBindings.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "service/web/WebClientFactory.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// A context that maps its binding tables without starting the application.
class MappedContext : public AppContext {
public:
    using AppContext::AppContext;
    void Map() { MapBindings(); }
};

class SceneBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        environment.Resources.Set("config", R"({"asset_policy":"LocalVersions"})");
        environment.DataFolder = "/tmp/data";
    }
    void TearDown() override {
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        Log::Install(nullptr);
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<GameObject> view = GameObject::Create("Main");
    AppEnvironment environment;
};

TEST_F(SceneBindingsTest, TheMeshFactoryIsTheOneOfTheContextAndForgetsItsMaterialsOnUnload) {
    SceneBindings::Provide();
    const auto unbound = BindingTables::Unbound();
    EXPECT_EQ(std::find(unbound.begin(), unbound.end(), "ElementMeshFactory"), unbound.end());

    MappedContext context(*view, environment);
    Log::Install(log);
    context.Map();
    auto factory = context.Injections().Get<ElementMeshFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(context.Injections().Get<ElementMeshFactory>(), factory);
    auto material = factory->GetMaterial("", ElementMeshFactory::PlasticMaterialPath, "", "");
    ASSERT_TRUE(material);
    EXPECT_EQ(factory->GetMaterial("", ElementMeshFactory::PlasticMaterialPath, "", ""), material);
    context.Injections().Get<ModelUnloadResourcesSignal>()->Dispatch();
    EXPECT_NE(factory->GetMaterial("", ElementMeshFactory::PlasticMaterialPath, "", ""), material);
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace cv
