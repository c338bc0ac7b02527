// The phone shell's start of a table: play mode, local player, load mode and save version.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/EngineGameStateProviderFactory.h"
#include "app/LocalGameStateProvider.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "mobile/MobileAppManager.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/ModelTestSupport.h"

namespace cv::test {
namespace {

TEST(MobileAppManagerTest, LoadSetupStartsAnOnlineOrAHotSeatTable) {
    ModelEnvironment env;
    Config::Instance().SetStateProviderFactory(std::make_shared<EngineGameStateProviderFactory>("/data"));
    Model& model = Model::Instance();
    MobileAppManager shell(&model, nullptr);
    shell.SetSignedInUserId(42);

    shell.LoadSetup("2.1", 7, 2, false, true);
    EXPECT_EQ(Config::Instance().PlayMode(), PlayMode::HotSeat);
    EXPECT_EQ(model.Mode(), ModelMode::Demo);
    EXPECT_EQ(model.ContentId(), 7);
    EXPECT_EQ(model.PlayersNum(), 2);
    EXPECT_EQ(model.CurrentPlayer()->Id(), 1);
    auto local = std::dynamic_pointer_cast<LocalGameStateProvider>(model.StateProvider());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->SavePath(), "/data/cv-mobile-save-7-2.1.txt");

    shell.LoadSetup("2.1", 8, 4, true, false);
    EXPECT_EQ(Config::Instance().PlayMode(), PlayMode::Online);
    EXPECT_EQ(model.Mode(), ModelMode::Game);
    EXPECT_EQ(model.CurrentPlayer()->Id(), 42);
    EXPECT_FALSE(std::dynamic_pointer_cast<LocalGameStateProvider>(model.StateProvider()));
}

// A local game's provider that counts the saves it puts in place.
class CountingProvider : public LocalGameStateProvider {
public:
    using LocalGameStateProvider::LocalGameStateProvider;
    int Saves = 0;

protected:
    void ReplaceSave(const std::string& temporary, const std::string& path) override {
        ++Saves;
        LocalGameStateProvider::ReplaceSave(temporary, path);
    }
};

// Leaving the table for the menu or the game page, quitting with a table and a saved camera
// preset of the player each save the local game once more; a seat's preset saved in the
// setup does not.
TEST(MobileAppManagerTest, LeavingTheTableQuittingAndASavedPlayerCameraSaveTheLocalGame) {
    ModelEnvironment env;
    const auto folder = std::filesystem::temp_directory_path() / ("cv-mobile-manager-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Model& model = Model::Instance();
    model.SetContentId(5);
    auto provider = std::make_shared<CountingProvider>(5, &model, folder.string());
    model.SetStateProvider(provider);
    auto initialized = std::make_shared<ModelInitializedSignal>();
    auto quit = std::make_shared<ApplicationQuitSignal>();
    auto shell = std::make_unique<MobileAppManager>(&model, nullptr);
    shell->SetSignals(initialized, std::make_shared<ModelEmptySignal>(), quit);
    shell->Init();
    initialized->Dispatch();
    ASSERT_EQ(provider, shell->LocalProvider());
    auto notice = [](Model::SystemNotificationCode code) {
        return [code] {
            EventManager::Instance().Raise(std::make_shared<Model::Events::SystemNotificationEvent>(
                code, std::vector<std::any>{int32_t{0}}));
        };
    };

    struct Case {
        const char* What;
        std::function<void()> Trigger;
        int Saves;
        const char* Line;
    };
    const Case cases[] = {
        {"main menu", [&] { shell->ShowMainMenu(); }, 1, "Back to the main menu."},
        {"game page", [&] { shell->ShowGamePage(); }, 1, "Back to the game page."},
        {"quit", [&] { quit->Dispatch(); }, 1, nullptr},
        {"player camera saved", notice(Model::SystemNotificationCode::PlayerCameraSaved), 1, nullptr},
        {"seat camera saved", notice(Model::SystemNotificationCode::CameraSaved), 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const int before = provider->Saves;
        c.Trigger();
        EXPECT_EQ(c.Saves, provider->Saves - before);
        if (c.Line) {
            EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, c.Line));
        }
    }

    // A manager that is gone hears no more notices.
    shell.reset();
    const int before = provider->Saves;
    notice(Model::SystemNotificationCode::PlayerCameraSaved)();
    EXPECT_EQ(before, provider->Saves);
    model.Clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace cv::test
