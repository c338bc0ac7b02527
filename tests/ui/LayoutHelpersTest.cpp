/*
 * Checks the layout helpers of the overlay UI against real scene objects: root size, coordinate
 * conversion, picture zoom, popup placement, and the components that keep a scale, size or clip
 * region in step. A test sets the simulated screen, builds objects, then calls a helper or
 * advances the runtime by a frame and compares numbers. Screen, scene and log are shared by the
 * whole process, so screen values go in before a root is refreshed, and table cases that build an
 * overlay destroy it before the next.
 */
#include <gtest/gtest.h>

#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Scene.h"
#include "service/records/ManifestInfo.h"
#include "support/CapturingLogger.h"
#include "ui/framework/AnchorRoot.h"
#include "ui/framework/OverlayScene.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/PanelToWidgetAdapter.h"
#include "ui/framework/UIController.h"
#include "ui/framework/UIResolutionAdapter.h"

namespace cv::test {
namespace {

// gtest makes a new fixture, and with it a new capturing logger, for each test, so a message from
// one test cannot satisfy an assertion in another.
class LayoutHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        // The list goes into a local first, because destroying a root while walking the scene's
        // own list could change it underfoot.
        auto roots = Scene::Current().Roots();
        for (const auto& root : roots) Scene::Current().DestroyImmediate(root.get());
        OverlayUiHelper::Reset();
        Log::Install(nullptr);
    }
    // The overlay with the pixel-perfect root at a given active height.
    OverlayScene Overlay(int32_t perfectHeight) {
        auto overlay = OverlayScene::Build();
        // Equal minimum and maximum pin the active height, so 720 on a 1080-pixel screen gives a
        // 720-unit root. Refresh applies the limits, so the screen size must be set before this is
        // called.
        overlay.PerfectRoot->SetMinimumHeight(perfectHeight);
        overlay.PerfectRoot->SetMaximumHeight(perfectHeight);
        overlay.PerfectRoot->Refresh();
        return overlay;
    }
    static ManifestInfo Picture(int32_t width, int32_t height) {
        ManifestInfo manifest;
        AtlasInfo atlas;
        Rectangle sprite;
        sprite.Width = width;
        sprite.Height = height;
        atlas.Sprites.push_back(sprite);
        manifest.Atlases.emplace().push_back(atlas);
        return manifest;
    }
    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
};

TEST_F(LayoutHelpersTest, RootSizeFollowsTheActiveHeight) {
    struct Case {
        int32_t Width, Height, Active;
        Vec2 Size;
    };
    // The width is screen width times active height over screen height: 1366 * 720 / 768 =
    // 1280.625, floored to 1280.
    const Case cases[] = {
        {1920, 1080, 1080, {1920, 1080}},
        {1920, 1080, 720, {1280, 720}},
        {1366, 768, 720, {1280, 720}},  // floors
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.Width, c.Height);
        Overlay(c.Active);
        EXPECT_EQ(c.Size, OverlayUiHelper::GetRootSize(RenderCamera::PixelPerfect));
        auto roots = Scene::Current().Roots();
        for (const auto& root : roots) Scene::Current().DestroyImmediate(root.get());
    }
}

TEST_F(LayoutHelpersTest, AZeroScreenHeightOrBoundGivesANeutralValueWithAWarning) {
    Overlay(720);
    Screen::SetSize(1920, 0);
    EXPECT_EQ(Vec2(0, 0), OverlayUiHelper::GetRootSize(RenderCamera::Relative));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "no height"));
    Screen::SetSize(1920, 1080);
    log->Clear();
    // The picture height is divided by the middle component of the bounding vector, so a 0 there
    // falls back to the neutral scale 1.
    EXPECT_EQ(1.0f, OverlayUiHelper::GetDetailZoomScale(Picture(100, 100), RenderCamera::Relative, {1, 0, 1}));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "scale 1"));
    ManifestInfo noSprites;
    noSprites.Atlases.emplace(1);
    EXPECT_EQ(1.0f, OverlayUiHelper::GetDetailZoomScale(noSprites, RenderCamera::Relative, {1, 2, 1}));
    EXPECT_EQ(1.0f, OverlayUiHelper::GetDetailZoomScale(ManifestInfo{}, RenderCamera::Relative, {1, 2, 1}));
}

// The zoom is picture height over bounding height, shrunk only when the picture exceeds its share
// of the root. For 200 by 1000 at 2:1 the limit is 720 * 0.98 = 705.6, giving 500 * 0.7056 =
// 352.8. For 3000 by 100 the width limit is 1411.2, giving 50 * 0.4704 = 23.52.
TEST_F(LayoutHelpersTest, DetailZoomFitsThePictureIntoAShareOfTheRoot) {
    struct Case {
        int32_t Width, Height;
        int32_t PictureWidth, PictureHeight;
        float Zoom;
    };
    // Relative root: active height 720.
    const Case cases[] = {
        {2160, 1080, 200, 300, 300 / 2.0f},                         // small: its height over bounding
        {2160, 1080, 200, 1000, 1000 / 2.0f * (720 * 0.98f / 1000)},  // 2:1 uses 98 %
        {1440, 1080, 200, 1000, 1000 / 2.0f * (720 * 0.75f / 1000)},  // 4:3 uses 75 %
        {1620, 1080, 200, 1000, 1000 / 2.0f * (720 * 0.75f / 1000)},  // exactly 3:2 too
        {2160, 1080, 3000, 100, 100 / 2.0f * (1440 * 0.98f / 3000)},  // the width decides
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.Width, c.Height);
        auto overlay = OverlayScene::Build();
        overlay.RelativeRoot->Refresh();
        EXPECT_FLOAT_EQ(c.Zoom, OverlayUiHelper::GetDetailZoomScale(Picture(c.PictureWidth, c.PictureHeight),
                                                                    RenderCamera::Relative, {1, 2, 1}));
        Scene::Current().DestroyImmediate(overlay.Object.get());
    }
}

// Points come in as screen pixels and end as root units from the centre. In the third case x = 40
// becomes -920, and half the width reaches -1020, 60 beyond the edge at -960, so the popup moves
// to -860. Its y of 530 plus 50 is 40 over the top at 540, hence 490.
TEST_F(LayoutHelpersTest, AdjustPositionPushesAPopupBackInsideTheScreen) {
    auto overlay = Overlay(1080);  // one virtual pixel per screen pixel
    struct Case {
        Vec2 At;
        float Width;
        Vec2 Placed;
    };
    const Case cases[] = {
        {{960, 540}, 200, {0, 0}},          // inside: where it was put
        {{1840, 540}, 200, {860, 0}},       // 20 units out to the right: moved 20 left
        {{40, 1070}, 200, {-860, 490}},     // out on the left and the top
        {{960, 540}, 2000, {40, 0}},        // wider than the root: the left edge wins
    };
    for (const auto& c : cases) {
        auto popup = GameObject::Create("popup", overlay.PixelPerfectDialogs.get());
        auto widget = popup->AddComponent<Widget>();
        widget->SetSize(c.Width, 100);
        OverlayUiHelper::AdjustPosition(*widget, c.At, *popup);
        EXPECT_EQ(Vec3(c.Placed, 0), popup->GetTransform().LocalPosition());
        Scene::Current().DestroyImmediate(popup.get());
    }
}

TEST_F(LayoutHelpersTest, PointsRectanglesAndCorners) {
    auto overlay = Overlay(1080);
    // The relative root has an active height of 720: 1.5 screen pixels a unit.
    EXPECT_EQ(Vec2(-640, -360), OverlayUiHelper::ToRootSpace({0, 0}));
    EXPECT_EQ(Vec2(0, 0), OverlayUiHelper::ToRootSpace({960, 540}, RenderCamera::PixelPerfect));
    EXPECT_EQ(Vec2(3, 4), OverlayUiHelper::ToRootSpace({3, 4}, static_cast<RenderCamera>(5)));
    EXPECT_EQ(Vec2(960, 540), OverlayUiHelper::WorldToScreenSpace(OverlayUiHelper::ToWorldSpace({960, 540})));

    // The top-left corner sits at (10, 20), so the 100 by 50 box spans x 10 to 110 and y -30 to
    // 20; the rectangle's Y is its bottom edge.
    auto box = GameObject::Create("box", overlay.RelativeDialogs.get());
    auto widget = box->AddComponent<Widget>();
    widget->SetSize(100, 50);
    widget->SetPivot(Pivot::TopLeft);
    box->GetTransform().SetLocalPosition({10, 20, 0});
    OverlayRect rect = OverlayUiHelper::GetUIRootRect(*widget);
    EXPECT_FLOAT_EQ(10, rect.X);
    EXPECT_FLOAT_EQ(-30, rect.Y);
    EXPECT_FLOAT_EQ(100, rect.Width);
    // Center gives the zero vector, not the box's middle. Right gives the middle of the right edge
    // in world space, which is why the next check converts it to the root's space.
    EXPECT_EQ(Vec3(0), OverlayUiHelper::CornerByPoint(*widget, Pivot::Center));
    Vec3 right = overlay.RelativeRoot->GetTransform().InverseTransformPoint(OverlayUiHelper::CornerByPoint(*widget, Pivot::Right));
    EXPECT_FLOAT_EQ(110, right.x);
    EXPECT_FLOAT_EQ(-5, right.y);
}

TEST_F(LayoutHelpersTest, TheDensityRuleMovesTheMinimumHeightTowardsTheSamePhysicalSize) {
    struct Case {
        float Dpi;
        int32_t Adapted;
    };
    for (const auto& c : {Case{480, 403}, Case{96, 720}, Case{72, 720}}) {
        SCOPED_TRACE(c.Dpi);
        Screen::SetDpi(c.Dpi);
        auto overlay = GameObject::Create("overlay");
        auto relative = GameObject::Create("relative", overlay.get())->AddComponent<OverlayRoot>();
        auto perfect = GameObject::Create("perfect", overlay.get())->AddComponent<OverlayRoot>();
        // Only the relative root is given the 720, yet both roots must end with the adapted value.
        // It has to be set before the controller is added, because the controller adapts it while
        // waking.
        relative->SetMinimumHeight(720);
        relative->GetGameObject()->AddComponent<UIController>();  // wakes at once
        for (const auto& root : {relative, perfect}) {
            EXPECT_EQ(c.Adapted, root->MinimumHeight());
            EXPECT_EQ(1400, root->MaximumHeight());
        }
        Scene::Current().DestroyImmediate(overlay.get());
    }
    // SetUp resets the screen size but not the density, so the test leaves it at 96 for those that
    // follow.
    Screen::SetDpi(96);
    GameObject::Create("lonely")->AddComponent<UIController>();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can't find UI root for UIController"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Can't find pixel perfect UI root for UIController"));
}

TEST_F(LayoutHelpersTest, TheScaleTableGivesTheFirstEntryAtOrAboveThePanelHeight) {
    auto overlay = Overlay(1080);
    auto panel = GameObject::Create("panel", overlay.PixelPerfectDialogs.get())->AddComponent<ClipPanel>();
    panel->SetClipping(true);
    auto adapter = GameObject::Create("scaled", panel->GetGameObject())->AddComponent<UIResolutionAdapter>();
    adapter->ParentPanel = panel;
    adapter->ScaleTable = {{800, 0.8f}, {1200, 1.0f}};
    int calls = 0;
    adapter->OnResolutionChanged.push_back([&] { ++calls; });
    struct Case {
        float Height;
        float Scale;
    };
    // A height of 800 still matches its own entry, 1000 moves on to the next, 1300 lies above the
    // whole table and takes the last entry, and 200 takes the first.
    for (const auto& c : {Case{800, 0.8f}, Case{1000, 1.0f}, Case{1300, 1.0f}, Case{200, 0.8f}}) {
        panel->SetClipRegion({0, 0, 500, c.Height});
        adapter->UpdateScale();
        EXPECT_FLOAT_EQ(c.Scale, adapter->PanelScale());
        EXPECT_FLOAT_EQ(c.Scale, adapter->GetTransform().LocalScale().x);
    }
    // One call per update, although 1000 and 1300 give the same scale: the callback does not wait
    // for a change. Without a parent panel the update makes no call.
    EXPECT_EQ(4, calls);
    adapter->ParentPanel.reset();
    adapter->UpdateScale();
    EXPECT_EQ(4, calls);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Parent panel not set for scaled"));
}

TEST_F(LayoutHelpersTest, AClipRegionFollowsItsWidgetAndARootAnchorCoversTheRoot) {
    auto overlay = Overlay(1080);
    auto object = GameObject::Create("list", overlay.PixelPerfectDialogs.get());
    auto panel = object->AddComponent<ClipPanel>();
    auto widget = GameObject::Create("content", object.get())->AddComponent<Widget>();
    widget->SetSize(300, 80);
    auto adapter = object->AddComponent<PanelToWidgetAdapter>();
    adapter->TargetPanel = panel;
    adapter->TargetWidget = widget;
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_EQ(Vec4(0, 40, 300, 80), panel->ClipRegion());
    // The adapter works in the runtime's frame update. Changed is true after the frame that
    // altered the region and false after one with nothing new.
    EXPECT_TRUE(adapter->Changed());
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_FALSE(adapter->Changed());

    auto cover = GameObject::Create("cover", overlay.RelativeDialogs.get());
    auto coverWidget = cover->AddComponent<Widget>();
    cover->AddComponent<AnchorRoot>()->RootRenderMode = RenderCamera::Relative;
    Runtime::Instance().Advance(1.0f / 60);
    EXPECT_FLOAT_EQ(overlay.RelativeRoot->Width(), coverWidget->Width());
    EXPECT_FLOAT_EQ(overlay.RelativeRoot->Height(), coverWidget->Height());
}

}  // namespace
}  // namespace cv::test
