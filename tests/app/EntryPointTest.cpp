/*
 * Drives the application's entry component through a real scene and frame loop, from creation to
 * destruction. Adding the component creates no context yet; the first frame reads the
 * configuration from the environment and starts one. Destroying its object drops the context and
 * clears the content id from the shared model. A configuration that is not accepted leaves the
 * context null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AppContext.h"
#include "app/EntryPoint.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "model/Model.h"
#include "service/web/WebClientFactory.h"

namespace cv {
namespace {

constexpr float Frame = 1.0f / 60;

class EntryPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Config and the web client factory are process-wide, so they are reset on both sides of a
        // test.
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        environment.DataFolder = ::testing::TempDir();
    }
    void TearDown() override {
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        Log::Install(nullptr);
    }
    AppEnvironment environment;
};

TEST_F(EntryPointTest, StartsTheContextAtItsFirstFrameAndUnloadsTheModelWhenDestroyed) {
    environment.Resources.Set("config", R"({"asset_policy":"CDN"})");
    auto main = GameObject::Create("Main");
    auto entry = main->AddComponent<EntryPoint>(environment);
    EXPECT_EQ(entry->Context(), nullptr);

    Runtime::Instance().Advance(Frame);
    ASSERT_NE(entry->Context(), nullptr);
    EXPECT_TRUE(entry->Context()->Started());
    EXPECT_EQ(Runtime::Instance().TargetFrameRate(), 60);

    Model::Instance().SetContentId(42);
    Scene::Current().DestroyImmediate(main.get());
    EXPECT_EQ(entry->Context(), nullptr);
    EXPECT_FALSE(Model::Instance().ContentId().has_value());
}

TEST_F(EntryPointTest, ABadConfigLeavesTheApplicationUnstartedWithoutCrashing) {
    // Differs from the accepted configuration only in letter case, so the value is matched
    // exactly.
    environment.Resources.Set("config", R"({"asset_policy":"cdn"})");
    auto main = GameObject::Create("Main");
    auto entry = main->AddComponent<EntryPoint>(environment);
    Runtime::Instance().Advance(Frame);
    EXPECT_EQ(entry->Context(), nullptr);
}

}  // namespace
}  // namespace cv
