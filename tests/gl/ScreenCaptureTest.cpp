// A capture of the whole screen on Mesa's software GL: the built scene's table with one red
// card, drawn by the table camera onto the window, read back at the end of the frame before
// the window presents it and kept as a PNG file in the build tree.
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
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Screen.h"
#include "engine/render/Sdl2Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/TableService.h"
#include "gl/GlPictures.h"
#include "model/Model.h"
#include "platform/compose/ContextKeys.h"
#include "platform/compose/Injector.h"
#include "scene/SceneBindings.h"
#include "scene/build/CreateSceneCameraCommand.h"
#include "scene/build/CreateSceneLightCommand.h"
#include "scene/build/CreateSceneRootCommand.h"
#include "scene/build/CreateTableCommand.h"
#include "scene/camera/SceneCamera.h"
#include "support/CapturingLogger.h"
#include "support/FakeGameScene.h"

namespace cv {
namespace {

using test::At;
using test::Rgba;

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

TEST(ScreenCaptureTest, ACaptureHoldsTheTableAsTheWindowShowsIt) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    std::string error;
    auto window = Sdl2Window::Open({"screen capture test", 96, 64, true}, &error);
    ASSERT_NE(nullptr, window) << error;
    auto backend = GlRenderBackend::Create(&error);
    ASSERT_NE(nullptr, backend) << error;
    Renderer::SetBackend(backend.get());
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
    Injector::Construct<TableService>(injector)->LoadFromModel();
    RedCard(*injector.Get<GameObject>(AppElement::SCENE_ROOT));

    std::shared_ptr<Texture2D> shot;
    int captures = 0;
    ScreenCapture::Request([&](const std::shared_ptr<Texture2D>& picture) {
        shot = picture;
        ++captures;
    });
    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_EQ(1, captures);
    ASSERT_NE(nullptr, shot);
    test::Keep(*shot, "screen-capture");
    EXPECT_EQ(Screen::Width(), shot->Width());
    EXPECT_EQ(Screen::Height(), shot->Height());
    EXPECT_EQ(96, shot->Width());

    // The table camera looks down at the table's middle, where the card lies: the middle is
    // red, the cloth around it green.
    const Rgba middle = At(*shot, shot->Width() / 2, shot->Height() / 2);
    EXPECT_GT(middle.r, middle.g + 60) << "the red card in the middle";
    const Rgba cloth = At(*shot, shot->Width() / 2, 2);
    EXPECT_GT(cloth.g, cloth.r + 20) << "the green cloth at the top";

    Scene::Current().DestroyImmediate(contextView.get());
    Renderer::SetBackend(nullptr);
    backend.reset();
    window.reset();
    EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error"));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
