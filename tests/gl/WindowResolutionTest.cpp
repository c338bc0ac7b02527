// The client's window follows the screen manager's requests: a resolution asked for is the
// window's new size, full screen takes the display's largest mode and back the default size,
// and the screen manager tells its listeners the size the screen took, once the overlay has
// seen it in the frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/screen/ScreenManager.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/render/Sdl2Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gl/GlSession.h"

namespace cv {
namespace {

class WindowResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(gl.Open("window resolution test", 1280, 720, error)) << error;
        root = GameObject::Create("UI Root")->AddComponent<OverlayRoot>();
        root->SetStyle(OverlayRoot::Scaling::PixelPerfect);
        screens.Initialize();
        screens.ResolutionChanged().AddListener([this](const Vec2& size) { heard.push_back(size); });
    }
    void TearDown() override {
        Scene::Current().DestroyImmediate(root->GetGameObject());
        gl.Close();
    }

    Vec2 Drawable() const {
        return {static_cast<float>(gl.Window()->DrawableWidth()), static_cast<float>(gl.Window()->DrawableHeight())};
    }
    void Frame() { Runtime::Instance().Advance(1.0f / 60); }

    test::GlWindow gl;
    std::shared_ptr<OverlayRoot> root;
    ScreenManager screens{std::make_shared<ScreenResolutionChangedSignal>()};
    std::vector<Vec2> heard;
};

TEST_F(WindowResolutionTest, TheWindowTakesTheSizeAskedForAndTheScreenManagerTellsIt) {
    Frame();
    EXPECT_EQ(screens.DefaultResolution(), Vec2(1280, 720));
    for (const Vec2 size : {Vec2(1024, 576), Vec2(1920, 1080), Vec2(1280, 720)}) {
        heard.clear();
        Screen::SetResolution(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y), false);
        EXPECT_EQ(Drawable(), size) << "the window did not take the size";
        EXPECT_EQ(screens.CurrentResolution(), size);
        EXPECT_FALSE(screens.IsFullScreen());
        Frame();
        EXPECT_EQ(heard, std::vector<Vec2>{size});
        EXPECT_EQ(root->Size(), size) << "the overlay's root spans the new screen";
    }
    // A request without pixels changes nothing.
    heard.clear();
    Screen::SetResolution(0, 576, false);
    Frame();
    EXPECT_EQ(Drawable(), Vec2(1280, 720));
    EXPECT_TRUE(heard.empty());
}

// SDL's offscreen driver offers no display modes: full screen then keeps the window's size.
TEST_F(WindowResolutionTest, FullScreenTakesTheDisplaysLargestModeAndWindowedTheDefaultSize) {
    const auto& modes = Screen::Resolutions();
    const Vec2 largest = modes.empty() ? Drawable()
                                       : Vec2(static_cast<float>(modes.back().Width), static_cast<float>(modes.back().Height));
    for (const auto& mode : modes) EXPECT_LE(mode.Width * mode.Height, largest.x * largest.y);
    screens.SetFullscreen(true);
    EXPECT_TRUE(gl.Window()->IsFullScreen());
    EXPECT_TRUE(screens.IsFullScreen());
    EXPECT_EQ(Drawable(), largest);
    EXPECT_EQ(screens.CurrentResolution(), Drawable());
    screens.SetFullscreen(false);
    EXPECT_FALSE(gl.Window()->IsFullScreen());
    EXPECT_FALSE(screens.IsFullScreen());
    EXPECT_EQ(Drawable(), Vec2(1280, 720));
    EXPECT_EQ(screens.CurrentResolution(), Vec2(1280, 720));
}

}  // namespace
}  // namespace cv
