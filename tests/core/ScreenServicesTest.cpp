/*
 * Checks switching between window and full screen, and the smoothed frame rate. The screen is a
 * process-wide object set up by each test. The manager takes its default size from it, asks it for
 * the offered resolutions, refreshes the cursor on a switch and reports sizes through a signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/screen/FpsDetector.h"
#include "core/input/ILocalCursor.h"
#include "support/RecordingLocalCursor.h"
#include "core/screen/ScreenManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(logger);
        // Must come before Initialize, which keeps this size as the default to return to.
        Screen::SetResolution(800, 600, false);
        manager.Initialize();
        signal->AddListener([this](const Vec2& size) { sizes.push_back(size); });
    }
    void TearDown() override { Log::Install(nullptr); }

    std::shared_ptr<test::CapturingLogger> logger = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<ScreenResolutionChangedSignal> signal = std::make_shared<ScreenResolutionChangedSignal>();
    std::shared_ptr<test::RecordingLocalCursor> cursor = std::make_shared<test::RecordingLocalCursor>();
    // Declared after the signal and the cursor, because it is built from them.
    ScreenManager manager{signal, cursor};
    std::vector<Vec2> sizes;
};

TEST_F(ScreenManagerTest, FullScreenTakesTheLargestResolutionAndBackTheDefault) {
    Screen::SetResolutions({{640, 480}, {1920, 1080}});
    manager.SetFullscreen(true);
    EXPECT_TRUE(manager.IsFullScreen());
    EXPECT_EQ(manager.CurrentResolution(), Vec2(1920, 1080));
    EXPECT_TRUE(logger->Contains(LogLevel::Warn, "Available resolutions:"));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "\t640, 480"));
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Fullscreen mode True, new resolution (1920, 1080)"));
    manager.SetFullscreen(false);
    EXPECT_FALSE(manager.IsFullScreen());
    EXPECT_EQ(manager.CurrentResolution(), Vec2(800, 600));
    // One refresh for each of the two switches.
    EXPECT_EQ(cursor->Refreshes, 2);
    manager.UpdateResolution();
    // The window is back at 800 by 600 when UpdateResolution runs, so 1920 by 1080 never reaches
    // the listener.
    EXPECT_EQ(sizes, std::vector<Vec2>{Vec2(800, 600)});
}

TEST_F(ScreenManagerTest, FullScreenWithoutOfferedResolutionsKeepsTheSize) {
    Screen::SetResolutions({});
    // Changes the current size after Initialize, so the current and the default resolution can be
    // told apart.
    Screen::SetSize(1024, 768);
    manager.SetFullscreen(true);
    EXPECT_TRUE(manager.IsFullScreen());
    EXPECT_EQ(manager.CurrentResolution(), Vec2(1024, 768));
    EXPECT_EQ(manager.DefaultResolution(), Vec2(800, 600));
}

TEST(FpsDetectorTest, SmoothsTheFrameTime) {
    // Before any frame the answer is 0, not a division by zero.
    EXPECT_EQ(FpsDetector::GetFps(), 0);
    GameObject::Create("fps")->AddComponent<FpsDetector>();
    Runtime::Instance().Advance(0.1f);
    EXPECT_NEAR(FpsDetector::GetFps(), 100, 1e-3);  // s = 0.01
    Runtime::Instance().Advance(0.1f);
    // Each frame moves the smoothed time a tenth of the way: 0.01 + (0.1 - 0.01) * 0.1 = 0.019.
    // The rate therefore starts too high and sinks towards the real 10.
    EXPECT_NEAR(FpsDetector::GetFps(), 1 / 0.019f, 1e-2);
}

}  // namespace
}  // namespace cv
