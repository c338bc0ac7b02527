// Smoke tests of the OpenGL back end on Mesa's software GL, held to GL 3.3 (see the ctest
// environment in CMakeLists.txt): whole frames through the frame loop, read back at the end
// of the frame (before the window presents), probed at a few pixels and kept as PNG files
// in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl2Window.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "gl/GlPictures.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

using test::At;
using test::ExpectNear;
using test::Keep;
using test::Rgba;

constexpr int32_t Side = 64;

// A card, 2 by 3, in the xy plane: its front faces -z and shows the top row of its texture,
// its back faces +z and shows the bottom row. Culling keeps the face turned away unseen, and
// the texture's row order decides which colour each face shows.
std::shared_ptr<Mesh> Card() {
    auto mesh = std::make_shared<Mesh>("card");
    const std::vector<Vec3> corners = {{-1, -1.5f, 0}, {-1, 1.5f, 0}, {1, 1.5f, 0}, {1, -1.5f, 0}};
    std::vector<Vec3> vertices = corners;
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    EXPECT_TRUE(mesh->SetVertices(vertices));
    // v = 0.75 is the texture's upper half, its row 0; v = 0.25 the lower half, its row 1.
    EXPECT_TRUE(mesh->SetUV({{0, 0.75f}, {0, 0.75f}, {1, 0.75f}, {1, 0.75f}, {0, 0.25f}, {0, 0.25f}, {1, 0.25f}, {1, 0.25f}}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6}));
    mesh->RecalculateNormals();
    return mesh;
}

class GlSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        std::string error;
        window = Sdl2Window::Open({"gl smoke test", Side, Side, true}, &error);
        ASSERT_NE(nullptr, window) << error;
        backend = GlRenderBackend::Create(&error);
        ASSERT_NE(nullptr, backend) << error;
        Renderer::SetBackend(backend.get());
        auto eye = GameObject::Create("camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -5});
        camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        grab = eye->AddComponent<test::ScreenGrab>(Side, Side);
        objects.push_back(eye);
    }
    void TearDown() override {
        objects.clear();
        Renderer::SetBackend(nullptr);
        backend.reset();
        window.reset();
        EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error")) << "the GL stack reported an error";
        Log::Install(nullptr);
    }

    std::shared_ptr<MeshRenderer> Show(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
        auto object = GameObject::Create(mesh->Name());
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        objects.push_back(object);
        return renderer;
    }

    void Frame() { Runtime::Instance().Advance(1.0f / 60); }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::unique_ptr<Sdl2Window> window;
    std::unique_ptr<GlRenderBackend> backend;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<test::ScreenGrab> grab;
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(GlSmokeTest, CardShowsItsRedFrontThenItsBlueBackOverTheFogColour) {
    EXPECT_NE(std::string::npos, window->ContextName().find("OpenGL 3.3")) << window->ContextName();
    auto faces = std::make_shared<Texture2D>(1, 2, TextureFormat::RGBA32, false);
    faces->SetPixel(0, 0, {1, 0, 0, 1});
    faces->SetPixel(0, 1, {0, 0, 1, 1});
    faces->SetFilterMode(FilterMode::Point);
    faces->SetWrapMode(TextureWrapMode::Clamp);
    auto material = std::make_shared<Material>("Corvana/Unlit Element Preview");
    material->SetMainTexture(faces);
    auto card = Show(Card(), material);
    // The table's way: the camera's background is the fog colour.
    auto& settings = RenderSettings::Current();
    settings.Fog = true;
    settings.FogMode = FogMode::ExponentialSquared;
    settings.FogDensity = 0.01f;
    settings.FogColor = {0.25f, 0.5f, 0.75f, 1};
    camera->SetBackgroundColor(settings.FogColor);
    const Rgba fog{64, 128, 191, 255};

    Frame();
    Keep(grab->Shot, "card-front");
    ExpectNear({255, 0, 0, 255}, At(grab->Shot, Side / 2, Side / 2), 2, "the front at the centre");
    ExpectNear(fog, At(grab->Shot, 0, 0), 1, "the background at the top-left corner");
    ExpectNear(fog, At(grab->Shot, Side - 1, Side - 1), 1, "the background at the bottom-right corner");

    card->GetTransform().SetLocalEulerAngles({0, 180, 0});
    Frame();
    Keep(grab->Shot, "card-back");
    ExpectNear({0, 0, 255, 255}, At(grab->Shot, Side / 2, Side / 2), 2, "the back at the centre");
    ExpectNear(fog, At(grab->Shot, 0, 0), 1, "the background");
}

TEST_F(GlSmokeTest, RenderTargetReadsBackExactly) {
    auto target = std::make_shared<RenderTexture>(16, 8, "shot");
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor({0, 0, 1, 1});
    camera->Render();
    Texture2D shot(16, 8);
    ASSERT_TRUE(Renderer::ReadPixels(target.get(), 0, 0, 16, 8, shot));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const Rgba p = At(shot, x, y);
            ASSERT_TRUE(p.r == 0 && p.g == 0 && p.b == 255 && p.a == 255) << x << "," << y;
        }
    Keep(shot, "render-target");
}

TEST_F(GlSmokeTest, LitCardSkyboxAndImmediateDrawingShowWhereTheyShould) {
    // A white lit card under a light shining along the camera's view, over a green sky, with a
    // yellow box drawn over the top-left corner by the GUI pass.
    auto& settings = RenderSettings::Current();
    settings.AmbientMode = AmbientMode::Flat;
    settings.AmbientSkyColor = {0.25f, 0.25f, 0.25f, 1};
    auto sun = GameObject::Create("sun");
    sun->AddComponent<Light>()->SetIntensity(0.5f);
    objects.push_back(sun);
    auto green = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    green->SetPixel(0, 0, {0, 1, 0, 1});
    settings.Skybox = std::make_shared<Material>("RenderFX/Skybox");
    settings.Skybox->SetTexture("_FrontTex", green);
    camera->SetClearFlags(CameraClearFlags::Skybox);
    Show(Card(), std::make_shared<Material>("Diffuse"));
    class Box : public Behaviour {
    protected:
        void OnGUI() override { Renderer::DrawRect({0, 0, 8, 8}, {1, 1, 0, 1}); }
    };
    objects.back()->AddComponent<Box>();

    Frame();
    Keep(grab->Shot, "lit-card-skybox-box");
    ExpectNear({191, 191, 191, 255}, At(grab->Shot, Side / 2, Side / 2), 3, "the card: ambient 0.25 and light 0.5");
    ExpectNear({0, 255, 0, 255}, At(grab->Shot, Side - 2, Side / 2), 1, "the sky ahead");
    ExpectNear({255, 255, 0, 255}, At(grab->Shot, 2, 2), 1, "the box at the top-left");
    ExpectNear({0, 255, 0, 255}, At(grab->Shot, 10, 2), 1, "the sky beside the box");
}

}  // namespace
}  // namespace cv
