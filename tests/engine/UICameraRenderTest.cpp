// What the overlay's UI cameras draw: the mesh renderers of their layers, after and over the
// scene's cameras, in an orthographic view of one unit a pixel centred on the camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/overlay/UICamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace cv {
namespace {

// Renders into the null back end and reads the views it recorded for the last frame, so no window
// or graphics device is needed.
class UICameraRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One unit is one pixel, so the UI camera sees 100 units to either side of its centre and
        // 50 up and down.
        Screen::SetSize(200, 100);
        Renderer::SetBackend(nullptr);
        // A single triangle is enough, since the tests look at which objects are listed and not at
        // pixels.
        square->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
        square->SetTriangles({0, 1, 2});
    }
    void Shown(const std::string& name, const Vec3& position, int32_t layer) {
        auto object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(square);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(
            "Corvana/Unlit Element Preview"));
        // Keeps the object alive for the test; the order of the calls also fixes the indices used
        // later to hide the cards.
        objects.push_back(object);
    }
    // Names come in the order of the view's items, so comparing the lists checks the drawing order
    // as well.
    static std::vector<std::string> Names(const RenderView& view) {
        std::vector<std::string> names;
        for (const auto& item : view.Items) names.push_back(item.Renderer->GetGameObject()->Name());
        return names;
    }

    std::shared_ptr<Mesh> square = std::make_shared<Mesh>("square");
    std::vector<std::shared_ptr<GameObject>> objects;
    NullRenderBackend& null = Renderer::NullBackend();
};

TEST_F(UICameraRenderTest, AUICameraDrawsItsLayersOverTheScene) {
    Shown("table", {0, 0, 5}, Layers::Default);
    Shown("card behind", {1010, 0, 4000}, Layers::UI);
    Shown("card in front", {1010, 0, -300}, Layers::UI);
    auto eye = GameObject::Create("scene camera");
    // Every layer but UI, so that the cards are left to the UI camera alone.
    eye->AddComponent<Camera>()->SetCullingMask(Camera::EverythingMask & ~Layers::MaskOf(Layers::UI));
    objects.push_back(eye);
    auto overlay = GameObject::Create("ui camera");
    overlay->GetTransform().SetPosition({1000, 0, 0});
    overlay->AddComponent<UICamera>();
    objects.push_back(overlay);

    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_EQ(2u, null.Views().size());
    EXPECT_EQ(std::vector<std::string>{"table"}, Names(null.Views()[0]));
    const RenderView& ui = null.Views()[1];
    // The nearer card comes first although it was added last, and its z of -300 lies behind the
    // camera's own z of 0 without hiding it.
    EXPECT_EQ((std::vector<std::string>{"card in front", "card behind"}), Names(ui));
    // Clearing only depth keeps the colours of the scene drawn before.
    EXPECT_EQ(CameraClearFlags::Depth, ui.ClearFlags);
    EXPECT_TRUE(ui.Lights.empty());
    // Half the screen's width right of the camera is the view's right edge.
    glm::vec4 clip = ui.Projection * ui.WorldToCamera * glm::vec4(1100, 50, 4000, 1);
    // The point is 1100 - 1000 = 100 units right of the camera, half of the 200 pixel width, and
    // 50 up, half of the height.
    EXPECT_FLOAT_EQ(1, clip.x);
    EXPECT_FLOAT_EQ(1, clip.y);
    EXPECT_LT(std::abs(clip.z), 1.0f);

    // Nothing on its layers: no view at all.
    objects[1]->SetActive(false);
    // The UI camera itself stays active, so the missing view is due to its empty layers.
    objects[2]->SetActive(false);
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(1u, null.Views().size());
}

}  // namespace
}  // namespace cv
