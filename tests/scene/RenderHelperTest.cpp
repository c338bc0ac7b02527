// A 3D object lifted over the overlay's drawing: the render queue its renderer's own material
// takes from the overlay's draw calls (all of them, or those of one panel), once or in every
// frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayDrawList.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/UITexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scene/view/RenderHelper.h"

namespace cv {
namespace {

// Builds an overlay of two panels, lets OverlayDrawList publish its draw calls, then advances a
// frame so that RenderHelper can set the render queue of a model's material. The order is fixed:
// draw pictures, BuildOverlay, advance, read the queue, because the helper works from the calls
// last built. Without a target panel the queue is one above the last call of the overlay; with one
// it is one above that panel's first call, plus the displacement.
class RenderHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(200, 100);
        auto object = GameObject::Create("root");
        root = object->AddComponent<OverlayRoot>();
        root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
        root->SetMinimumHeight(1);
        root->SetCamera(GameObject::Create("camera", object.get())->AddComponent<UICamera>());
        root->Refresh();
        for (int32_t depth : {1, 2}) {
            auto panel = GameObject::Create("panel", object.get());
            panels.push_back(panel->AddComponent<ClipPanel>());
            panels.back()->SetDepth(depth);
        }
        shared->SetRenderQueue(2000);
    }
    void TearDown() override {
        // A copy of the list is walked, since destroying a root changes the scene's own.
        auto roots = Scene::Current().Roots();
        for (const auto& r : roots) Scene::Current().DestroyImmediate(r.get());
    }
    // `count` textures drawn in the panel.
    void Draw(ClipPanel& panel, int count) {
        for (int i = 0; i < count; ++i) {
            auto widget = GameObject::Create("picture", panel.GetGameObject())->AddComponent<UITexture>();
            // A texture of its own for each picture keeps them in separate draw calls; two and
            // three pictures give the five calls the first test counts on.
            widget->SetMainTexture(std::make_shared<Texture2D>(1, 1));
            widget->SetSize(10, 10);
        }
    }
    void BuildOverlay() {
        // The draws returned are dropped; the tests need only what ActiveDrawCalls gives after a
        // build.
        std::vector<ScreenDraw> draws;
        list.Build(draws);
    }
    std::shared_ptr<RenderHelper> Helper(std::shared_ptr<ClipPanel> panel, int32_t displacement, bool runOnce = true) {
        auto object = GameObject::Create("model");
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        auto helper = object->AddComponent<RenderHelper>();
        helper->TargetPanel = panel;
        helper->Displacement = displacement;
        helper->RunOnce = runOnce;
        objects.push_back(object);
        return helper;
    }
    static int32_t Queue(const RenderHelper& helper) {
        return helper.GetGameObject()->GetComponent<MeshRenderer>()->SharedMaterial()->RenderQueue();
    }

    std::shared_ptr<OverlayRoot> root;
    std::vector<std::shared_ptr<ClipPanel>> panels;
    std::shared_ptr<Material> shared = std::make_shared<Material>();
    OverlayDrawList list;
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(RenderHelperTest, TheModelTakesTheQueueAboveTheOverlayOrItsPanel) {
    // Drawn in this order: panel 1's two pictures (3000, 3001), then panel 2's three (3002 to 3004).
    Draw(*panels[0], 2);
    Draw(*panels[1], 3);
    BuildOverlay();
    ASSERT_EQ(5u, OverlayDrawList::ActiveDrawCalls().size());
    auto overAll = Helper(nullptr, 0);
    auto overFirst = Helper(panels[0], 0);
    auto displaced = Helper(panels[1], 10);
    Runtime::Instance().Advance(1.0f / 60);
    // The last of the five calls has 3004, so the whole overlay gives 3005. Panel 1 starts at 3000
    // and gives 3001; panel 2 starts at 3002 and gives 3003, plus 10 for the displaced helper.
    EXPECT_EQ(3005, Queue(*overAll));
    EXPECT_EQ(3001, Queue(*overFirst));
    EXPECT_EQ(3013, Queue(*displaced));
    EXPECT_EQ(2000, shared->RenderQueue()) << "only the renderers' own materials change";

    // Once is once: a later overlay moves only a helper that looks every frame.
    auto following = Helper(panels[1], 0, false);
    Runtime::Instance().Advance(1.0f / 60);
    Draw(*panels[0], 4);
    BuildOverlay();
    Runtime::Instance().Advance(1.0f / 60);
    // Now nine pictures fill 3000 to 3008, and a second look would have given 3009. Panel 2 has
    // moved up to start at 3006, hence 3007 for the helper that follows.
    EXPECT_EQ(3005, Queue(*overAll));
    EXPECT_EQ(3007, Queue(*following));
}

TEST_F(RenderHelperTest, APanelThatDrawsNothingKeepsTheLastQueueFound) {
    Draw(*panels[1], 1);
    BuildOverlay();
    auto helper = Helper(panels[0], 0, false);
    Runtime::Instance().Advance(1.0f / 60);
    // The target panel has no call yet, though the other one has, so the helper starts from
    // FirstQueue.
    EXPECT_EQ(RenderHelper::FirstQueue + 1, Queue(*helper));
    Draw(*panels[0], 1);
    BuildOverlay();
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(3001, Queue(*helper));
    panels[0]->GetGameObject()->SetActive(false);
    BuildOverlay();
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(3001, Queue(*helper)) << "the panel's last queue";
}

}  // namespace
}  // namespace cv
