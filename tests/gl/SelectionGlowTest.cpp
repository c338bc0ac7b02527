// The selection rim and the glow pulse on Mesa's software GL: a card built as the element
// meshes are (a prism of its outline) with its selection copy in the client's selection
// material, read back with the rim on and off; and a glowing material whose pulse makes it
// brighter from frame to frame. The pictures are kept in the build tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"
#include "scene/elements/PulsarEffect.h"
#include "scene/mesh/MaterialTemplates.h"
#include "scene/mesh/MeshConstructor.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

using test::At;
using test::ExpectNear;
using test::Keep;
using test::Rgba;

constexpr int32_t Side = 96;
const Rgba Background{20, 20, 60, 255};

// A card of 2 by 3 and 0.05 thick facing the camera, as the flat element meshes are made.
std::shared_ptr<Mesh> CardPrism() {
    const std::vector<Vec2> outline = {{0, 0}, {20, 0}, {20, 30}, {0, 30}};
    const std::vector<Vec2> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    MeshConstructor::Prism prism;
    prism.FrontTexturePixelWidth = 20;
    prism.FrontTexturePixelHeight = 30;
    prism.FrontVertices = outline;
    prism.FrontUVs = uvs;
    prism.BackUVs = uvs;
    prism.SideUVs = uvs;
    prism.Size = Vec3(2, 0.05f, 3);
    std::string error;
    auto mesh = MeshConstructor::CreateMesh(prism, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

class SelectionGlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        MaterialTemplates::RegisterClientTemplates();
        std::string error;
        ASSERT_TRUE(gl.Open("selection glow test", Side, Side, error)) << error;
        auto eye = GameObject::Create("camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -5});
        auto camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Vec4(Background.r / 255.0f, Background.g / 255.0f, Background.b / 255.0f, 1));
        grab = eye->AddComponent<test::ScreenGrab>(Side, Side);
        objects.push_back(eye);
    }
    void TearDown() override {
        for (const auto& object : objects) Scene::Current().DestroyImmediate(object.get());
        objects.clear();
        gl.Close();
        EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error")) << "the GL stack reported an error";
        Log::Install(nullptr);
    }

    GameObject& Show(const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material, GameObject* parent = nullptr) {
        auto object = GameObject::Create(mesh->Name(), parent);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        if (!parent) objects.push_back(object);
        return *object;
    }
    void Frame(float dt = 1.0f / 60) { Runtime::Instance().Advance(dt); }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::GlWindow gl;
    std::shared_ptr<test::ScreenGrab> grab;
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(SelectionGlowTest, ASelectedCardShowsTheSeatColourAroundItAndADeselectedOneNot) {
    auto mesh = CardPrism();
    ASSERT_TRUE(mesh);
    auto red = std::make_shared<Material>("Corvana/Unlit Element Preview");
    red->SetColor(Vec4(1, 0, 0, 1));
    GameObject& card = Show(mesh, red);
    // The selection copy lies on the card, in the selection material as the selection view
    // sets it for a green seat.
    const Material* selection = MaterialTemplates::Find(MaterialTemplates::SelectionMaterialPath);
    ASSERT_TRUE(selection);
    auto glow = std::make_shared<Material>(*selection);
    glow->SetColor(MaterialTemplates::GlowColorProperty, Vec4(0, 1, 0, 1));
    glow->SetFloat(MaterialTemplates::OutlineProperty, 0.5f / glm::length(mesh->GetBounds().Size()));
    GameObject& copy = Show(mesh, glow, &card);

    // The card spans 2 of the view's 5.8 units, the rim about half a unit round it.
    const int32_t centre = Side / 2, halfWidth = Side * 2 / 2 * 10 / 58, step = Side / 40;
    struct Probe {
        int32_t X, Y;
        const char* What;
    };
    const Probe onTheCard{centre, centre, "the card's middle"};
    const Probe rimRight{centre + halfWidth + step, centre, "just right of the card"};
    const Probe rimLeft{centre - halfWidth - step - 1, centre, "just left of the card"};
    const Probe farOut{centre + halfWidth + 10 * step, centre, "well clear of the card"};

    Frame();
    Keep(grab->Shot, "selection-rim-on");
    ExpectNear({255, 0, 0, 255}, At(grab->Shot, onTheCard.X, onTheCard.Y), 2, onTheCard.What);
    for (const Probe& p : {rimRight, rimLeft}) {
        const Rgba rim = At(grab->Shot, p.X, p.Y);
        EXPECT_GT(rim.g, Background.g + 60) << p.What;
        EXPECT_LT(rim.r, 40) << p.What;
    }
    ExpectNear(Background, At(grab->Shot, farOut.X, farOut.Y), 2, farOut.What);

    copy.SetActive(false);
    Frame();
    Keep(grab->Shot, "selection-rim-off");
    ExpectNear({255, 0, 0, 255}, At(grab->Shot, onTheCard.X, onTheCard.Y), 2, onTheCard.What);
    for (const Probe& p : {rimRight, rimLeft}) ExpectNear(Background, At(grab->Shot, p.X, p.Y), 2, p.What);
}

TEST_F(SelectionGlowTest, AGlowingMaterialBrightensAsItsPulseRises) {
    auto mesh = CardPrism();
    ASSERT_TRUE(mesh);
    const Material* glowing = MaterialTemplates::Find("---test/Glow_Bumped_Colored_Diffuse");
    ASSERT_TRUE(glowing);
    auto material = std::make_shared<Material>(*glowing);
    material->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1));
    material->SetColor(MaterialTemplates::GlowColorProperty, Vec4(0, 1, 0, 1));
    material->SetFloat(MaterialTemplates::GlowStrengthProperty, 1);
    GameObject& card = Show(mesh, material);
    card.AddComponent<PulsarEffect>()->SetIntensity(2);

    std::vector<int> greens;
    for (int i = 0; i < 4; ++i) {
        Frame(0.25f);
        greens.push_back(At(grab->Shot, Side / 2, Side / 2).g);
    }
    Keep(grab->Shot, "glow-pulse-peak");
    // Strength 1 plus the pulse's 0.5, 1, 1.5 and 2.
    for (size_t i = 1; i < greens.size(); ++i) EXPECT_GT(greens[i], greens[i - 1] + 10) << "frame " << i;
}

}  // namespace
}  // namespace cv
