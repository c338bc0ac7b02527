// The phone shell's start of a table: play mode, local player, load mode and save version.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/EngineGameStateProviderFactory.h"
#include "app/LocalGameStateProvider.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "core/RoutineRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/MobileAppManager.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/ModelTestSupport.h"
#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
#include "core/IAnalytics.h"
#include "engine/content/ContentFolders.h"
#include "mobile/Main.h"
#include "mobile/MenuController.h"
#include "model/ModelInfo.h"
#include "model/players/Game.h"
#include "platform/http/HttpWebClientFactory.h"
#include "scene/camera/SceneCamera.h"
#include "service/records/TableRecords.h"
#include "support/FakeGameScene.h"
#include "support/FramePump.h"
#include "support/TestHttpServer.h"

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

// The shell opens its start table a frame after the client is ready to start, so the mode's
// start command, which runs on that same dispatch, has subscribed the event processors first;
// the table's load shows the loading dialog.
TEST(MobileAppManagerTest, TheStartTableOpensAFrameAfterTheClientIsReadyBehindTheLoadingDialog) {
    ModelEnvironment env;
    Config::Instance().SetStateProviderFactory(std::make_shared<EngineGameStateProviderFactory>("/data"));
    Model& model = Model::Instance();
    auto manager = std::make_shared<MobileAppManager>(&model, nullptr);
    auto dialog = std::make_shared<ShowLoadingDialogSignal>();
    int dialogs = 0;
    dialog->AddListener([&] { ++dialogs; });
    manager->SetShellLinks({nullptr, dialog, nullptr, nullptr, nullptr, nullptr});
    auto view = GameObject::Create("Shell");
    auto runner = std::make_shared<RoutineRunner>(view);
    auto ready = std::make_shared<ClientReadyToStartSignal>();
    Main shell(nullptr, nullptr, Main::StartTable{7, 2, "http://content.example/"});
    shell.SetClientReady(ready, runner);
    shell.Init(manager);

    shell.OnReady();
    EXPECT_FALSE(model.ContentId());
    std::optional<int64_t> loadedDuringDispatch;
    ready->AddListener([&] { loadedDuringDispatch = model.ContentId(); });
    ready->Dispatch();
    EXPECT_FALSE(loadedDuringDispatch.has_value() && *loadedDuringDispatch);
    EXPECT_EQ(0, dialogs);
    Runtime::Instance().Advance(0.02f);
    Runtime::Instance().Advance(0.02f);
    EXPECT_EQ(model.ContentId(), 7);
    EXPECT_EQ(1, dialogs);
    // Once only.
    ready->Dispatch();
    Runtime::Instance().Advance(0.02f);
    Runtime::Instance().Advance(0.02f);
    EXPECT_EQ(1, dialogs);
    Scene::Current().DestroyImmediate(view.get());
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

namespace cv::test {
namespace {

// The shell's screens and notices as the table reaches them: the rule screen with the device
// copies of the pages, the camera-lock toasts, and the way back to the game page and menu.
// The timers the shell reads, by place.
class PartyTimer : public IAnalytics {
public:
    void SendError(const std::string&, const std::string&) override {}
    void GetTimer(bool justStarted, const std::string& place, const std::string& detail) override {
        if (!justStarted) Timers.push_back(place + ": " + detail);
        else Timers.push_back("start " + place);
    }
    void SendPlayMode(const std::string& playMode) override { Timers.push_back("play mode " + playMode); }
    std::vector<std::string> Timers;
};

class MobileShellScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetIsMobile(true);
        HttpWebClientFactory::Install();
        shell.SetShellLinks({menu, showLoading, closeLoading, notification, scene, analytics});
        showLoading->AddListener([this] { ++loadingShown; });
        closeLoading->AddListener([this] { ++loadingClosed; });
        notification->AddListener([this](const std::shared_ptr<NotificationData>& n) { notices.push_back(n); });
    }
    void TearDown() override {
        model.Clear();
        Config::Instance().SetIsMobile(false);
    }

    ModelEnvironment env;
    Model& model = Model::Instance();
    MobileAppManager shell{&model, nullptr};
    std::shared_ptr<MenuController> menu = std::make_shared<MenuController>();
    std::shared_ptr<ShowLoadingDialogSignal> showLoading = std::make_shared<ShowLoadingDialogSignal>();
    std::shared_ptr<LoadingDialogCloseSignal> closeLoading = std::make_shared<LoadingDialogCloseSignal>();
    std::shared_ptr<ShowNotificationSignal> notification = std::make_shared<ShowNotificationSignal>();
    std::shared_ptr<FakeGameScene> scene = std::make_shared<FakeGameScene>();
    std::shared_ptr<PartyTimer> analytics = std::make_shared<PartyTimer>();
    int loadingShown = 0;
    int loadingClosed = 0;
    std::vector<std::shared_ptr<NotificationData>> notices;
};

// The rule request lists the device copies of every book's pages in order; a page whose copy
// would leave the content folder is left out and logged. This shell has no rule screen, so the
// loading dialog that opens with the request closes again at once, once.
TEST_F(MobileShellScreensTest, TheRuleRequestListsTheLocalPagesAndClosesTheLoadingDialogAtOnce) {
    auto info = std::make_shared<GameRulesInfo>();
    info->Rules = std::vector<GameRuleInfo>{
        GameRuleInfo{"a", "en", {{"https://cdn.example/rules/a1.png", 1}, {"https://cdn.example/rules/../../../etc/x", 2}}},
        GameRuleInfo{"b", "en", {{"https://cdn.example/rules/b1.png?v=2", 1}}}};
    model.InitializeGame(nullptr, nullptr, info, std::nullopt, GamePartyStatus::Unknown, DateTime(), {});
    // The device keeps downloaded copies below its persistent-data folder.
    const std::string folder = Main::LocalPrefixUrl() + ContentFolders::PersistentDataPath() + "/";

    for (int request = 0; request < 2; ++request) {
        SCOPED_TRACE(request);
        loadingShown = loadingClosed = 0;
        shell.ShowRules();
        EXPECT_EQ(1, loadingShown);
        EXPECT_EQ(MenuController::Screen::None, menu->Shown());
        EXPECT_FALSE(menu->CanvasShown());
        EXPECT_EQ((std::vector<std::string>{folder + "rules/a1.png", folder + "rules/b1.png"}), menu->RulePages());
        EXPECT_EQ(1, loadingClosed);
        menu->HideRules();
        EXPECT_EQ(1, loadingClosed);
    }
    EXPECT_TRUE(env.Logger->ContainsAny("left out: https://cdn.example/rules/../../../etc/x"));
}

// Codes 24 and 25 as "Default" toasts, by the table camera's input lock.
TEST_F(MobileShellScreensTest, TheCameraLockNoticeFollowsTheTableCamerasLock) {
    SceneCamera camera;
    scene->TableCamera = &camera;
    for (bool locked : {true, false}) {
        camera.SetLockInput(locked);
        shell.NotifyCameraLocked();
        ASSERT_FALSE(notices.empty());
        const auto& notice = *notices.back();
        EXPECT_EQ(locked ? "mobile_notification_cameralocked" : "mobile_notification_cameraunlocked", notice.LocaleKey);
        EXPECT_EQ(locked ? Model::SystemNotificationCode::CameraLocked : Model::SystemNotificationCode::CameraUnlocked,
                  notice.Code);
        EXPECT_EQ(NotificationType::Default, notice.Type);
    }
}

// The loaded table scene reports the play mode and starts the party's time; leaving for the
// game page reports it with the table's title, takes the table down and shows the page once
// its picture has been fetched; the menu shows at once, with no second report for the party.
TEST_F(MobileShellScreensTest, TheGamePageWaitsForItsPictureAndTheMenuShowsAtOnce) {
    TestHttpServer server;
    server.Script("/logo.png", ScriptedReply::Ok("picture"));
    auto modelInitialized = std::make_shared<ModelInitializedSignal>();
    auto sceneLoaded = std::make_shared<SceneLoadedSignal>();
    shell.SetSignals(modelInitialized, std::make_shared<ModelEmptySignal>(), std::make_shared<ApplicationQuitSignal>(),
                     sceneLoaded);
    shell.Init();
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    model.SetContentId(5);
    model.InitializeGame(std::make_shared<Model::ModelInfo>(), nullptr, nullptr, std::nullopt, GamePartyStatus::Unknown,
                         DateTime(), {});
    model.Info()->TitleImageUrl = server.Url("/logo.png");
    model.Info()->Title = "Chess";
    modelInitialized->Dispatch();
    sceneLoaded->Dispatch();
    EXPECT_EQ((std::vector<std::string>{"play mode HotSeat", "start Party"}), analytics->Timers);

    shell.ShowGamePage();
    EXPECT_EQ(std::nullopt, model.ContentId());  // the table is taken down for its reload
    EXPECT_EQ((std::vector<std::string>{"play mode HotSeat", "start Party", "Party: Chess"}), analytics->Timers);
    EXPECT_NE(MenuController::Screen::GamePage, menu->Shown());
    ASSERT_TRUE(RunFramesUntil([&] { return menu->Shown() == MenuController::Screen::GamePage; }));
    EXPECT_EQ(1u, server.RequestsTo("/logo.png").size());
    EXPECT_FALSE(shell.GamePreload());

    shell.ShowMainMenu();
    EXPECT_EQ(MenuController::Screen::MainMenu, menu->Shown());
    EXPECT_EQ(3u, analytics->Timers.size());
}

}  // namespace
}  // namespace cv::test
