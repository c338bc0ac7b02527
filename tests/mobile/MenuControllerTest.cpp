// The shell's menu over the table: which screen is up, and when the online tables' hide
// callbacks run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "app/WindowSignals.h"
#include "app/signals/SignalOf.h"
#include "mobile/MenuController.h"
#include "platform/compose/Injector.h"
#include "support/CapturingLogger.h"

namespace cv::test {
namespace {

using Screen = MenuController::Screen;

class MenuControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Install(log); }
    void TearDown() override { Log::Install(nullptr); }

    // A callback that writes its name down when it runs.
    std::function<void()> Note(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    MenuController menu;
    std::vector<std::string> ran;
};

TEST_F(MenuControllerTest, ClosingTheOnlineTablesRunsEveryWaitingCallbackOnce) {
    EXPECT_EQ(menu.Shown(), Screen::None);
    menu.ShowOnlineGamesExternal(Note("first"));
    // A second popup replaces the first; the first one's block is still waiting.
    menu.ShowOnlineGamesExternal(Note("second"));
    EXPECT_EQ(menu.Shown(), Screen::OnlineTablesPopup);
    EXPECT_TRUE(menu.CanvasShown());
    EXPECT_TRUE(ran.empty());

    menu.HideOnlineGames();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(menu.Shown(), Screen::None);
    EXPECT_FALSE(menu.CanvasShown());
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Menu: online tables popup"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Menu: hidden"));

    // Nothing is up any more: closing again runs nothing.
    menu.HideOnlineGames();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MenuControllerTest, ThePreloaderTakesThePopupsPlaceAndItsCallbacksRun) {
    // The player chose a table from the popup: its load shows the preloader.
    menu.ShowOnlineGamesExternal(Note("popup"));
    menu.ShowPreloader();
    EXPECT_EQ(ran, std::vector<std::string>{"popup"});
    EXPECT_EQ(menu.Shown(), Screen::Preloader);
    EXPECT_TRUE(menu.CanvasShown());
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Menu: preloader"));

    // A closing popup whose callback shows another screen leaves that screen up.
    ran.clear();
    menu.ShowOnlineGamesExternal([this] { menu.ShowPreloader(); });
    menu.HideOnlineGames();
    EXPECT_EQ(menu.Shown(), Screen::Preloader);
    menu.HideOnlineGames();  // no popup: the preloader stays
    EXPECT_EQ(menu.Shown(), Screen::Preloader);
}

TEST(MenuControllerProgressTest, ThePreloaderFollowsTheLoadingProgressWithoutGoingBack) {
    Injector injector;
    auto signal = SignalOf<LoadingProgressSignal>(injector);
    {
        MenuController menu(injector);
        menu.ShowPreloader();
        for (float value : {0.2f, 0.5f, 0.3f, 2.0f}) signal->Dispatch(value);
        EXPECT_FLOAT_EQ(1.0f, menu.Progress());
        // Shown again while up: the display goes on; shown anew: it starts at 0.
        menu.ShowPreloader();
        EXPECT_FLOAT_EQ(1.0f, menu.Progress());
        menu.ShowOnlineGamesExternal(nullptr);
        menu.ShowPreloader();
        EXPECT_FLOAT_EQ(0.0f, menu.Progress());
        signal->Dispatch(-1.0f);
        EXPECT_FLOAT_EQ(0.0f, menu.Progress());
    }
    // A menu gone hears nothing more.
    EXPECT_EQ(0u, signal->ListenerCount());
    signal->Dispatch(0.5f);
}

}  // namespace
}  // namespace cv::test
