// The screenshot camera of the built scene on Mesa's software GL: the scene's scaffolding
// made by its build commands, the default table fitted by the table service, one red card on
// it, and a screenshot read back from the camera's own texture at the end of the frame, kept
// as a PNG file in the build tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppElement.h"
#include "base/Log.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourceStorage.h"
#include "engine/content/ComponentKinds.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/TableService.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"
#include "model/Model.h"
#include "platform/compose/ContextKeys.h"
#include "platform/compose/Injector.h"
#include "scene/SceneBindings.h"
#include "scene/build/CreateSceneCameraCommand.h"
#include "scene/build/CreateSceneLightCommand.h"
#include "scene/build/CreateSceneRootCommand.h"
#include "scene/build/CreateScreenshotCameraCommand.h"
#include "scene/build/CreateTableCommand.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/ScreenshotCamera.h"
#include "support/CapturingLogger.h"
#include "support/FakeGameScene.h"

namespace cv {
namespace {

using test::At;
using test::ExpectNear;
using test::Rgba;

// A card of 6 by 9 lying face up, its face one red texture.
std::shared_ptr<GameObject> RedCard(GameObject& parent) {
    auto mesh = std::make_shared<Mesh>("card");
    EXPECT_TRUE(mesh->SetVertices({{-3, 0, -4.5f}, {-3, 0, 4.5f}, {3, 0, 4.5f}, {3, 0, -4.5f}}));
    EXPECT_TRUE(mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh->RecalculateNormals();
    auto red = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    red->SetPixel(0, 0, {1, 0, 0, 1});
    auto material = std::make_shared<Material>("Corvana/Unlit Element Preview");
    material->SetMainTexture(red);
    auto card = GameObject::Create("card", &parent);
    card->GetTransform().SetLocalPosition({0, 0.05f, 0});
    card->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    card->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return card;
}

TEST(TableScreenshotTest, TheScreenshotCameraShowsAOneCardTableFromAbove) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    std::string error;
    test::GlWindow gl;
    ASSERT_TRUE(gl.Open("table screenshot test", 64, 64, error)) << error;
    ComponentKinds::RegisterEngineKinds();
    SceneBindings::Provide();

    auto contextView = GameObject::Create("AppContext");
    Injector injector;
    injector.BindFactory<GameObject>([&](Injector&) { return contextView; }, false, ContextKeys::CONTEXT_VIEW);
    injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
    injector.BindValue<IResourceManager>(std::make_shared<ResourceManager>(
        nullptr, &Model::Instance(), nullptr, std::make_shared<ResourceStorage>(), nullptr,
        std::make_shared<ModelUnloadResourcesSignal>()));
    auto scene = std::make_shared<test::FakeGameScene>();
    SceneCamera tableCamera;
    scene->TableCamera = &tableCamera;
    injector.BindValue<IGameScene>(scene);
    Injector::Construct<CreateSceneRootCommand>(injector)->Execute();
    Injector::Construct<CreateSceneLightCommand>(injector)->Execute();
    Injector::Construct<CreateTableCommand>(injector)->Execute();
    Injector::Construct<CreateSceneCameraCommand>(injector)->Execute();
    Injector::Construct<CreateScreenshotCameraCommand>(injector)->Execute();
    Injector::Construct<TableService>(injector)->LoadFromModel();
    RedCard(*injector.Get<GameObject>(AppElement::SCENE_ROOT));

    auto shooter = injector.Get<ScreenshotCamera>();
    std::shared_ptr<Texture2D> shot;
    shooter->OnScreenshotReady().AddListener([&](const std::shared_ptr<Texture2D>& ready) { shot = ready; });
    shooter->TakeScreenshot();
    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_NE(nullptr, shot);
    test::Keep(*shot, "table-screenshot");

    // The table fills the square picture from side to side; the card lies in its middle,
    // 6 of the table's 120 units wide.
    const int32_t side = shot->Width();
    ExpectNear({255, 0, 0, 255}, At(*shot, side / 2, side / 2), 2, "the card at the centre");
    const Rgba cloth = At(*shot, side / 2, side / 2 + side / 5);
    EXPECT_GT(cloth.g, cloth.r + 20) << "the green cloth below the card";
    EXPECT_GT(cloth.g, cloth.b + 20) << "the green cloth below the card";
    ExpectNear({0x2E, 0x2E, 0x33, 255}, At(*shot, side / 2, 2), 1, "the background above the table");

    Scene::Current().DestroyImmediate(contextView.get());
    gl.Close();
    EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error"));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
