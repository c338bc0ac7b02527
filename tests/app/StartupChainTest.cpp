// The start-up chain as the client runs it: the application context with the mobile shell,
// booted from a built-in "config" against a test web service that is also the content host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/GUIElements.h"
#include "app/IConfig.h"
#include "app/IWindowsManager.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/WindowSignals.h"
#include "app/mvcs/Config.h"
#include "app/services/IConnectionService.h"
#include "app/events/EventManagerUpdateProvider.h"
#include "app/signals/StartupSignals.h"
#include "app/startup/StartupProgress.h"
#include "base/Log.h"
#include "core/resources/ResourceStorage.h"
#include "core/resources/TaskQueue.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentFolders.h"
#include "platform/http/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/GameBindings.h"
#include "game/TableService.h"
#include "game/services/MenuService.h"
#include "scene/IMenuService.h"
#include "app/IMenuController.h"
#include "mobile/Main.h"
#include "mobile/MenuController.h"
#include "mobile/MobileShell.h"
#include "scene/SceneBindings.h"
#include "service/web/WebTransportReports.h"
#include "ui/UiBindings.h"
#include "ui/framework/OverlayScene.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/web/WebClientFactory.h"
#include "support/CapturingLogger.h"
#include "support/ManualTask.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

using test::ScriptedReply;

// Frames of 20 ms with the HTTP pump, until `done` holds (false after ten seconds of real
// time, the bound of every wait here).
bool RunFramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        HttpClient::Instance().Pump();
        Runtime::Instance().Advance(0.02f);
        if (done()) return true;
        HttpClient::Instance().Wait(5);
    }
    return false;
}
void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        HttpClient::Instance().Pump();
        Runtime::Instance().Advance(0.02f);
    }
}

class StartupChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        Main::ApiUrl = server.Url("/api/");
    }
    void TearDown() override {
        context.reset();
        std::error_code error;
        std::filesystem::remove_all(data, error);
        Config::Instance().ResetForTests();
        WebClientFactory::ResetForTests();
        Log::Install(nullptr);
    }

    void Boot(const std::string& policy, const std::function<void(mvcs::Config&)>& beforeStart = nullptr) {
        environment.Resources.Set("config", R"({"asset_policy":")" + policy + R"(")" + extraConfig + "}");
        environment.Resources.Set("versions_ios", "{}");
        environment.DataFolder = data;
        MobileShell::Provide(std::nullopt);
        SceneBindings::Provide();
        GameBindings::Provide();
        UiBindings::Provide();
        context = std::make_unique<AppContext>(*view, environment);
        // After the context installed its own logger.
        Log::Install(log);
        if (beforeStart) beforeStart(*context->AppConfig());
        context->Start();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (const auto& line : log->Lines()) texts.push_back(line.Text);
        return texts;
    }
    // The position of the first line holding `part`; -1 when there is none.
    int IndexOf(const std::string& part) const {
        auto lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::shared_ptr<StartupProgress> Progress() { return context->Injections().Get<StartupProgress>(); }

    // The built-in bundles of the build; a persistent folder of the test's own.
    std::string data = [] {
        auto path = std::filesystem::temp_directory_path() / ("cv-startup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ContentFolders::SetStreamingAssetsPath(CV_BUILD_STREAMING_ASSETS);
        ContentFolders::SetPersistentDataPath(path.string());
        return path.string();
    }();
    test::TestHttpServer server;
    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    // The overlay's two roots and their window containers, as the start scene has them.
    OverlayScene overlay = OverlayScene::Build();
    std::shared_ptr<GameObject> view = GameObject::Create("AppContext");
    AppEnvironment environment;
    // More members of the built-in "config", each after a comma.
    std::string extraConfig;
    std::unique_ptr<AppContext> context;
};

TEST_F(StartupChainTest, BootsThroughEveryStepInOrderAndTurnsTheFirstLoadIntoModelInitComplete) {
    server.Script("/api/client/config", ScriptedReply::Ok(R"({"BundlesUrl": ")" + server.Url("/content/") + R"("})"));
    // The current user answers late: nothing waits for it.
    auto user = ScriptedReply::Ok(R"({"UserId": 7, "DisplayName": "Ann"})");
    user.Hold = true;
    server.Script("/api/security/currentuser", user);
    Boot("LocalVersions");
    ASSERT_TRUE(RunFramesUntil([&] { return Progress()->Completed(); }));

    EXPECT_EQ((std::vector<std::string>{"UrlVariablesCommand", "AwaitClientConfigCommand", "LoadLocalVersionsCommand",
                                        "LoadManifestCommand", "LoadStartupBundlesCommand", "InitializeLocalizationCommand",
                                        "RegisterSoundsCommand", "InitializeSessionCommand", "InitMobileAppCommand",
                                        "ShowMobileMenuCommand", "ConfigureClientModeCommand"}),
              Progress()->Steps());
    EXPECT_EQ(server.Url("/content/"), context->Injections().Get<IConfig>()->CurrentCDN());
    EXPECT_GE(IndexOf("Url variables: Mode = Demo-Online, ContentId = 1, ApiUrl: '" + server.Url("/api/") + "'"), 0);
    // The current-user request is out while the chain has already gone past it.
    ASSERT_TRUE(RunFramesUntil([&] { return server.RequestsTo("/api/security/currentuser").size() == 1; }));
    EXPECT_LT(IndexOf("LOAD MOBILE APP MANIFEST COMMAND"), IndexOf("SHOW MOBILE MENU COMMAND"));
    EXPECT_LT(IndexOf("SHOW MOBILE MENU COMMAND"), IndexOf("User authorized: "));
    EXPECT_EQ(-1, IndexOf("Current user:"));
    EXPECT_TRUE(context->Injections().Get<EventManagerUpdateProvider>()->IsRunning());
    auto windows = context->Injections().Get<IWindowsManager>();
    EXPECT_TRUE(windows->IsOpened(GUIElements::StartupBackground));
    for (const char* stored : {"StartupBackground", "ModalBlocker", "HelpDialog", "HelpDialog_de"})
        EXPECT_TRUE(context->Injections().Get<ResourceStorage>()->IsPersistent(stored)) << stored;

    int complete = 0;
    context->Injections().Get<ModelInitCompleteSignal>()->AddListener([&] { ++complete; });
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(&Model::Instance()));
    const double queuedAt = Runtime::Instance().Time();
    ASSERT_TRUE(RunFramesUntil([&] { return complete > 0; }));
    EXPECT_LE(Runtime::Instance().Time() - queuedAt, 0.1 + 0.021);
    EXPECT_GE(IndexOf(">>> Model initialized."), 0);
    // The background goes with the loaded model.
    RunFrames(2);
    EXPECT_FALSE(windows->IsOpened(GUIElements::StartupBackground));

    // A reload reaches the model processor but not the finished start command.
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(&Model::Instance()));
    RunFrames(10);
    EXPECT_EQ(1, complete);

    server.ReleaseHeld();
    ASSERT_TRUE(RunFramesUntil([&] { return IndexOf("Current user: Ann (Id: 7)") >= 0; }));
}

// With the analytics row bound, step 1 of the chain initialises usage analytics with the
// deployment's tracking id and host, over HTTPS, and reports the device's system information.
TEST_F(StartupChainTest, TheStartVariablesInitializeAnalyticsAndReportTheSystemInformation) {
    auto client = std::make_shared<test::RecordingAnalyticsClient>();
    environment.AnalyticsClient = client;
    extraConfig = R"(,"analytics_tracking_id":"UA-00000000-0","analytics_host":"collect.invalid")";
    Boot("LocalVersions");
    ASSERT_TRUE(RunFramesUntil([&] { return Progress()->Completed(); }));
    EXPECT_EQ(1, client->Initializations);
    EXPECT_EQ("UA-00000000-0", client->Settings.TrackingId);
    EXPECT_EQ("corvana", client->Settings.AppName);
    EXPECT_EQ("collect.invalid", client->Settings.Host);
    EXPECT_TRUE(client->Settings.UseHttps);
    EXPECT_TRUE(client->Settings.UserId.empty());
    EXPECT_EQ(24u, client->Settings.ClientId.size());
    std::vector<std::string> actions;
    for (const auto& hit : client->Hits)
        if (hit.rfind("event ec=SystemInfo ", 0) == 0) actions.push_back(hit.substr(20, hit.find(' ', 20) - 20));
    EXPECT_EQ((std::vector<std::string>{"ea=ScreenResolution", "ea=ViewportSize", "ea=operatingSystem",
                                        "ea=graphicsMemorySize", "ea=graphicsDeviceName", "ea=deviceModel"}),
              actions);
    ASSERT_GE(IndexOf("Google analytics initialized"), 0);
    EXPECT_LT(IndexOf("UrlVariablesCommand CompleteHandler"), IndexOf("Google analytics initialized"));
}

// The composed client has the shell's menu: a queued session-limit event reaches the
// processor the mode subscribed, blocks the table and shows the online tables; closing them
// lifts the block.
TEST_F(StartupChainTest, TheSessionLimitBlocksTheTableUnderTheShellsOnlineTables) {
    Boot("LocalVersions");
    ASSERT_TRUE(RunFramesUntil([&] { return Progress()->Completed(); }));
    auto menu = std::dynamic_pointer_cast<MenuController>(context->Injections().TryGet<IMenuController>());
    ASSERT_TRUE(menu);
    auto windows = context->Injections().Get<IWindowsManager>();
    ASSERT_FALSE(windows->IsOpened(GUIElements::ModalSprite));

    EventManager::Instance().Queue(std::make_shared<Model::Events::SessionLimitsAchievedEvent>(&Model::Instance()));
    ASSERT_TRUE(RunFramesUntil([&] { return windows->IsOpened(GUIElements::ModalSprite); }));
    EXPECT_EQ(MenuController::Screen::OnlineTablesPopup, menu->Shown());
    EXPECT_GE(IndexOf("Menu: online tables popup"), 0);
    EXPECT_EQ(-1, IndexOf("No shell menu"));

    menu->HideOnlineGames();
    RunFrames(2);
    EXPECT_FALSE(windows->IsOpened(GUIElements::ModalSprite));
}

// After the start, the model's announcements reach the loading dialog and the resource store
// through the bound processors and signals.
TEST_F(StartupChainTest, APartyLoadOpensTheLoadingDialogThatFollowsItsQueueAndAnUnloadReleasesTheGamesResources) {
    server.Script("/api/client/config", ScriptedReply::Ok("{}"));
    Boot("LocalVersions");
    ASSERT_TRUE(RunFramesUntil([&] { return Progress()->Completed(); }));
    auto windows = context->Injections().Get<IWindowsManager>();
    auto queueEvent = [](auto event) { EventManager::Instance().Queue(event); };

    queueEvent(std::make_shared<Model::Events::ModelLoadStartEvent>(&Model::Instance()));
    queueEvent(std::make_shared<Model::Events::ModelLoadStartEvent>(&Model::Instance()));
    ASSERT_TRUE(RunFramesUntil([&] { return windows->IsOpened(GUIElements::DialogLoading); }));
    RunFrames(10);
    EXPECT_EQ(1u, windows->GetOpened(GUIElements::DialogLoading).size());
    EXPECT_TRUE(context->Injections().Get<ResourceStorage>()->IsPersistent("DialogLoading"));
    auto menu = std::dynamic_pointer_cast<MenuController>(context->Injections().TryGet<IMenuController>());
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuController::Screen::Preloader, menu->Shown());

    // A loader hands its started queue to the dialog, which passes the progress to the shell.
    std::vector<float> progress;
    context->Injections().Get<LoadingProgressSignal>()->AddListener([&](float value) { progress.push_back(value); });
    auto task = std::make_shared<test::ManualTask>();
    auto queue = std::make_shared<TaskQueue>();
    queue->Add(task, 1);
    queue->Start();
    context->Injections().Get<LoadingDialogStartProgressSignal>()->Dispatch({queue});
    task->Progress(0.5f);
    EXPECT_EQ((std::vector<float>{0.5f}), progress);
    task->Done();

    queueEvent(std::make_shared<Model::Events::ModelLoadAbortedEvent>(&Model::Instance()));
    ASSERT_TRUE(RunFramesUntil([&] { return !windows->IsOpened(GUIElements::DialogLoading); }));

    auto storage = context->Injections().Get<ResourceStorage>();
    storage->Add("Board", std::make_shared<TextAsset>("Board", "board"), false);
    queueEvent(std::make_shared<Model::Events::ModelUnloadRresourcesEvent>(&Model::Instance()));
    ASSERT_TRUE(RunFramesUntil([&] { return !storage->Contains("Board"); }));
    EXPECT_TRUE(storage->Contains("StartupBackground"));
    EXPECT_TRUE(storage->Contains("DialogLoading"));
}

TEST_F(StartupChainTest, TheStartVariablesAreTheBuiltInDefaultsAndKeepAPreferredGameServer) {
    Boot("LocalVersions", [](mvcs::Config& config) { config.SetGameServerUrl("eu.rooms.example"); });
    const auto& config = *context->AppConfig();
    EXPECT_EQ(ClientMode::Demo, config.Mode());
    EXPECT_EQ(PlayMode::Online, config.PlayMode());
    EXPECT_EQ(PlayMode::Online, Config::Instance().PlayMode());
    EXPECT_EQ(1, config.ContentId());
    EXPECT_EQ(140, config.ChatMessageCharLimit());
    EXPECT_FLOAT_EQ(1.0f, config.MouseScrollFactor());
    EXPECT_EQ("en", config.Localization());
    EXPECT_EQ("", config.ContentDescription());
    EXPECT_EQ("eu.rooms.example", config.GameServerUrl());
    EXPECT_EQ(ClientPlatformType::Android, Config::Instance().Platform());
    EXPECT_EQ(server.Url("/api/"), Config::Instance().ApiUrl());
    EXPECT_EQ(Main::LocalPersistantPath(), Config::Instance().ContentUrl());
    // Step 7 starts the connection service, which takes the web transport's reports from now on.
    EXPECT_LT(IndexOf("Url variables: Mode = "), IndexOf("ConnectionService created"));
    auto connection = context->Injections().Get<IConnectionService>();
    EXPECT_EQ(std::static_pointer_cast<IApiRequestProblemListener>(connection), WebTransportReports::ConnectionService());
    // The running table's rows are there once the game layer has supplied them.
    EXPECT_TRUE(context->Injections().HasBinding<TableService>());
    EXPECT_TRUE(context->Injections().HasBinding<MenuService>());
    EXPECT_TRUE(context->Injections().HasBinding<IMenuService>());
}

TEST_F(StartupChainTest, TheAssetPolicyChoosesTheVersionsStep) {
    struct Case {
        const char* policy;
        const char* step;
    };
    for (const auto& c : {Case{"CDN", "LoadVersionsCommand"}, Case{"Local", "LoadLocalVersionsCommand"},
                          Case{"LocalVersions", "LoadLocalVersionsCommand"}}) {
        SCOPED_TRACE(c.policy);
        TearDown();
        SetUp();
        log = std::make_shared<test::CapturingLogger>();
        view = GameObject::Create("AppContext");
        Boot(c.policy);
        ASSERT_TRUE(RunFramesUntil([&] { return Progress()->Steps().size() >= 3; }));
        EXPECT_EQ(c.step, Progress()->Steps()[2]);
    }
}

TEST_F(StartupChainTest, AStepThatNeverReleasesStopsEveryLaterStepAndIsNamed) {
    auto config = ScriptedReply::Ok("{}");
    config.Hold = true;
    server.Script("/api/client/config", config);
    Boot("LocalVersions");
    ASSERT_TRUE(RunFramesUntil([&] { return server.RequestsTo("/api/client/config").size() == 1; }));
    for (int i = 0; i < 70 * 5; ++i) Runtime::Instance().Advance(0.2f);
    EXPECT_EQ("AwaitClientConfigCommand", Progress()->CurrentName());
    EXPECT_GE(IndexOf("Start-up step 2 (AwaitClientConfigCommand) has not finished after 60 s"), 0);
    EXPECT_EQ(-1, IndexOf("Registering sounds."));
    EXPECT_FALSE(Progress()->Completed());
    server.ReleaseHeld();
}

TEST_F(StartupChainTest, AFailingStepStopsTheChainAndTheLogSaysTheClientKeepsRunning) {
    // No shell: the start variables cannot read the shell's URLs.
    environment.Resources.Set("config", R"({"asset_policy":"LocalVersions"})");
    environment.DataFolder = data;
    BindingTables::Provide("MobileAppManager", [](AppContext&) {});
    context = std::make_unique<AppContext>(*view, environment);
    Log::Install(log);
    context->Start();
    RunFrames(3);
    EXPECT_TRUE(Progress()->Stopped());
    EXPECT_GE(IndexOf("Start-up stopped at step 1 (UrlVariablesCommand), which failed"), 0);
    EXPECT_GE(IndexOf("The client keeps running"), 0);
    EXPECT_EQ(-1, IndexOf("Registering sounds."));
}

// A step that retained itself and then threw (the client configuration asked of a web
// address that is no URL) stops the chain at once, and the failure is put on screen: a start
// that fails for good is told to the player (Exit), not left on the start-up background.
TEST_F(StartupChainTest, AStepThatThrowsAfterRetainingStopsTheChainAndTheFailureIsShown) {
    Main::ApiUrl = "no address";
    Boot("LocalVersions");
    RunFrames(5);
    EXPECT_TRUE(Progress()->Stopped());
    EXPECT_GE(IndexOf("Start-up stopped at step 2 (AwaitClientConfigCommand), which failed"), 0);
    EXPECT_GE(IndexOf("The start failed: The client could not start: its start-up stopped at AwaitClientConfigCommand"), 0);
    EXPECT_EQ(1, Runtime::Instance().ExitCode());
    EXPECT_EQ(-1, IndexOf("Registering sounds."));
}

}  // namespace
}  // namespace cv
