// A hand of two cards drawn by the overlay's UI camera over the table, on Mesa's software
// GL: each card's red front shows inside its picture's rectangle at the bottom of the
// screen, with the table's colour between and above them. Only the pictures' models are
// probed (the overlay's widgets are drawn elsewhere).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "gl/GlPictures.h"
#include "gl/GlSession.h"
#include "model/elements/Card.h"
#include "model/states/ElementStateInfo.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "service/records/ManifestInfo.h"
#include "support/CapturingLogger.h"
#include "support/FakeGameScene.h"
#include "support/SceneElementStub.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/framework/OverlayScene.h"
#include "ui/hand/HandElementView.h"
#include "ui/hand/HandPanelView.h"
#include "ui/hand/HandTemplates.h"

namespace cv {
namespace {

using test::At;
using test::ExpectNear;
using test::Keep;
using test::Rgba;

constexpr int32_t Width = 640, Height = 360;

// A card 2 by 3 in the model's xy plane, its front turned to the UI camera (-z), red.
std::shared_ptr<Mesh> CardMesh() {
    auto mesh = std::make_shared<Mesh>("card");
    EXPECT_TRUE(mesh->SetVertices({{-1, -1.5f, 0}, {-1, 1.5f, 0}, {1, 1.5f, 0}, {1, -1.5f, 0}}));
    EXPECT_TRUE(mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh->RecalculateNormals();
    return mesh;
}

TEST(HandPicturesTest, TwoCardsShowTheirRedFrontsInsideTheirPictures) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    std::string error;
    test::GlWindow gl;
    ASSERT_TRUE(gl.Open("hand pictures", Width, Height, error)) << error;
    Screen::SetSize(Width, Height);

    // The table: its camera clears to the table's green and leaves the overlay's layer out.
    auto eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    auto camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0.5f, 0, 1});
    camera->SetCullingMask(Camera::EverythingMask & ~Layers::MaskOf(Layers::UI));
    auto grab = eye->AddComponent<test::ScreenGrab>(Width, Height);

    auto overlay = OverlayScene::Build();
    HandTemplates::Register();
    auto hand = WindowTemplates::Load(DialogTemplates::PathOf(GUIElements::HandPanel))->Instantiate(overlay.RelativeDialogs.get());
    hand->SetActive(true);
    auto panel = hand->GetComponent<HandPanelView>();
    auto container = panel->ElementsContainer.lock();
    container->SetSize(1000, 160);
    auto scene = std::make_shared<test::FakeGameScene>();
    panel->Init(nullptr, nullptr, nullptr, scene);

    auto red = std::make_shared<Texture2D>(1, 1);
    red->SetPixel(0, 0, {1, 0, 0, 1});
    auto mesh = CardMesh();
    std::vector<std::shared_ptr<GameObject>> table;
    HandPanelView::ElementList cards;
    for (int32_t id : {1, 2}) {
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementName = "Card";
        manifest->ElementType = GameElementType::Cards;
        manifest->Representation = RepresentationType::FlatReconstruction;
        manifest->BoundingBox = std::make_shared<Vector3>(2, 0.1f, 3);
        auto card = std::make_shared<Card>();
        card->SetManifest(manifest);
        card->SetId(id);
        card->State()->SetBottomFace(1);
        auto element = test::SceneElementStub(card, mesh, red);
        auto object = element->GetGameObject()->shared_from_this();
        // Kept off the table's camera: only the pictures are drawn here.
        object->SetActive(false);
        scene->Register(*element);
        table.push_back(object);
        cards.push_back(card);
    }
    panel->UpdateHand(cards);
    ASSERT_EQ(2, panel->GetCount());
    for (int i = 0; i < 60; ++i) Runtime::Instance().Advance(1.0f / 60);
    Keep(grab->Shot, "hand-two-cards");

    // Each picture's rectangle on the screen (pixels from the top-left corner).
    const Rgba Red{255, 0, 0, 255}, Green{0, 128, 0, 255};
    for (const auto& picture : panel->Elements) {
        auto rect = picture->ElementContainer.lock();
        auto corners = rect->WorldCorners();
        Vec3 lo = UICamera::WorldToScreenPoint(overlay.RelativeCamera.get(), corners[0]);
        Vec3 hi = UICamera::WorldToScreenPoint(overlay.RelativeCamera.get(), corners[2]);
        const int32_t cx = static_cast<int32_t>((lo.x + hi.x) / 2), cy = static_cast<int32_t>((lo.y + hi.y) / 2);
        ExpectNear(Red, At(grab->Shot, cx, Height - 1 - cy), 2, "the card's front inside its picture");
        ExpectNear(Green, At(grab->Shot, cx, Height - 1 - static_cast<int32_t>(hi.y) - 20), 2, "the table above it");
    }
    const int32_t between = static_cast<int32_t>(
        (UICamera::WorldToScreenPoint(overlay.RelativeCamera.get(), panel->Elements[0]->GetTransform().Position()).x +
         UICamera::WorldToScreenPoint(overlay.RelativeCamera.get(), panel->Elements[1]->GetTransform().Position()).x) /
        2);
    ExpectNear(Green, At(grab->Shot, between, Height - 10), 2, "the table between the two cards");

    panel.reset();
    container.reset();
    auto roots = Scene::Current().Roots();
    for (const auto& root : roots) Scene::Current().DestroyImmediate(root.get());
    gl.Close();
    EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error"));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
