// The two answers that end a table session: a lost session (401) signs the player out to the
// log-in dialog once, however many answers came, unless a demo player of a demo game only
// reconnects; a reached session limit (550) blocks the table under the shell's online tables.
// First from the signals, then from the web service's answers while a table is loaded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "app/host/IHostApplication.h"
#include "app/mvcs/Config.h"
#include "app/events/SessionEventProcessors.h"
#include "app/modes/ModeSubscriptions.h"
#include "app/session/AutoLoginCommand.h"
#include "app/session/Credentials.h"
#include "app/session/LoginCommand.h"
#include "app/session/LoginData.h"
#include "app/session/SessionLimitsAchievedCommand.h"
#include "app/session/SessionLostCommand.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/session/UpdateCurrentUserCommand.h"
#include "app/WindowSignals.h"
#include "mobile/MenuController.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/prefs/FileCredentialStore.h"
#include "service/web/ApiExtension.h"
#include "service/web/WebClientFactory.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/RecordingMenu.h"
#include "support/RecordingWindows.h"
#include "support/TestEvents.h"
#include "support/TestHttpServer.h"
#include "support/WebOutcome.h"
#include "support/WebdProcess.h"

namespace cv::test {
namespace {

// Keeps the function names in call order, so a test can check both how often the host was called
// and with what.
class RecordingHost : public IHostApplication {
public:
    void Call(const std::string& function) override { Calls.push_back(function); }
    std::vector<std::string> Calls;
};

// Wires the two session signals to their real commands by hand, with recording windows and host
// behind them and a real MenuController. Each test gets new recorders, injector and binder, but
// Config and Model are process-wide: SetUp puts this test's log and converter into Config, and
// TearDown clears the model.
class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        BuiltInTexts texts;
        texts.Set("config", R"({"asset_policy": "Local"})");
        config = std::make_shared<mvcs::Config>(texts, JsonConverterService());
        injector.BindValue<IConfig>(config);
        injector.BindSingleton<SessionService>();
        // The injector wants a shared_ptr, but the singleton is not its to free. The empty deleter
        // keeps the last reference from deleting it.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue<IHostApplication>(host);
        injector.BindValue<IMenuController>(menu);
        injector.BindSingleton<GuiCloseSignal>();
        binder.Bind<ClientSessionLostSignal>().To<SessionLostCommand>();
        binder.Bind<ClientSessionLimitsAchievedSignal>().To<SessionLimitsAchievedCommand>();
        // Windows closed through the signal are closed in the recorder too, so GetOpened can be
        // checked for a lifted block.
        injector.Get<GuiCloseSignal>()->AddListener([this](const auto& window) { windows->Close(window); });
    }
    void TearDown() override { model.Clear(); }

    void LoseSession() { injector.Get<ClientSessionLostSignal>()->Dispatch(); }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<MenuController> menu = std::make_shared<MenuController>();
    Model& model = Model::Instance();
    Injector injector;
    // Declared after the injector because it is built from a reference to it: members are
    // constructed in this order and destroyed in reverse.
    CommandBinder binder{injector};
};

// Only a DemoGame client whose player is called "Player 3", "Demo" or nothing reconnects. "Player
// Two" is signed out in the same mode, so the word "Player" alone is not enough, and in Game mode
// even "Player 3" is signed out.
TEST_F(SessionEndTest, ALostSessionReconnectsADemoPlayerOfADemoGameAndSignsOutEveryoneElse) {
    struct Case {
        ClientMode Mode;
        std::string Name;
        bool SignedOut;
    };
    const Case cases[] = {
        {ClientMode::DemoGame, "Player 3", false}, {ClientMode::DemoGame, "Demo", false},
        {ClientMode::DemoGame, "", false},         {ClientMode::DemoGame, "Alice", true},
        {ClientMode::DemoGame, "Player Two", true}, {ClientMode::Game, "Player 3", true},
        {ClientMode::Game, "Alice", true},
    };
    for (const auto& c : cases) {
        config->SetMode(c.Mode);
        // Set again for each row, because a sign-out unloads the table. After "Alice" the id is
        // gone, and without a new 12 the next row could not tell an unload from a table that was
        // never there.
        model.SetContentId(12);
        model.CurrentPlayer()->SetDisplayName(c.Name);
        host->Calls.clear();
        windows->Shown.clear();
        LoseSession();
        const std::string label = EnumName(c.Mode) + " '" + c.Name + "'";
        EXPECT_EQ(host->Calls.size(), c.SignedOut ? 1u : 0u) << label;
        EXPECT_EQ(!model.ContentId(), c.SignedOut) << label;  // unloaded
        // An ASSERT, since Shown[0] is read below and must exist.
        ASSERT_EQ(windows->Shown.size(), c.SignedOut ? 1u : 0u) << label;
        if (c.SignedOut) {
            EXPECT_EQ(host->Calls[0], "AuthenticateUser");
            EXPECT_EQ(windows->Shown[0].Gui, GUIElements::LoginDialog);
            EXPECT_EQ(windows->Shown[0].Method, ShowMethod::ModalNoVisualization);
            EXPECT_EQ(windows->Shown[0].Camera, RenderCamera::PixelPerfect);
            injector.Get<SessionService>()->OnLoginSuccess->Dispatch();  // the next case starts afresh
        } else {
            EXPECT_TRUE(log->Contains(LogLevel::Info, "DemoGame RECONNECT")) << label;
        }
        // Holds in both branches: a reconnect leaves nothing waiting, and a sign-out was released
        // by the log-in success dispatched just above.
        EXPECT_EQ(binder.RunningSequences(), 0u) << label;
    }
}

TEST_F(SessionEndTest, SeveralLostSessionsGiveOneSignOutUntilALogInSucceeds) {
    config->SetMode(ClientMode::Game);
    model.CurrentPlayer()->SetDisplayName("Alice");
    // The first loss calls the host, opens the dialog and starts the wait. The second and third
    // find the wait and add nothing, so both counts stay at 1.
    for (int i = 0; i < 3; ++i) LoseSession();
    EXPECT_EQ(host->Calls.size(), 1u);
    EXPECT_EQ(windows->Shown.size(), 1u);
    EXPECT_TRUE(SessionLostCommand::Waiting());

    // A failed log-in keeps the dialog and the wait.
    auto service = injector.Get<SessionService>();
    service->OnLoginFail->Dispatch(std::make_shared<std::runtime_error>("refused"));
    // A fourth loss after the failed log-in still leaves one host call, so only a success may end
    // the wait.
    LoseSession();
    EXPECT_EQ(host->Calls.size(), 1u);
    EXPECT_TRUE(SessionLostCommand::Waiting());

    service->OnLoginSuccess->Dispatch();
    EXPECT_FALSE(SessionLostCommand::Waiting());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Login success, starting client"));
    EXPECT_EQ(binder.RunningSequences(), 0u);
    // With the wait over, a new loss counts as a new one. The recordings were not cleared, so both
    // totals go from 1 to 2.
    LoseSession();
    EXPECT_EQ(host->Calls.size(), 2u);
    EXPECT_EQ(windows->Shown.size(), 2u);
}

TEST_F(SessionEndTest, AReachedSessionLimitBlocksTheTableUntilTheOnlineTablesAreClosed) {
    // The command does all its work inside Dispatch, so the checks can follow without pumping or
    // draining a queue.
    injector.Get<ClientSessionLimitsAchievedSignal>()->Dispatch();
    ASSERT_EQ(windows->Shown.size(), 1u);
    EXPECT_EQ(windows->Shown[0].Gui, GUIElements::ModalSprite);
    EXPECT_EQ(windows->Shown[0].Method, ShowMethod::ModalNoVisualization);
    EXPECT_EQ(windows->Shown[0].Camera, RenderCamera::Relative);
    EXPECT_EQ(menu->Shown(), MenuController::Screen::OnlineTablesPopup);
    EXPECT_EQ(binder.RunningSequences(), 0u);  // not retained

    // A second answer blocks again; closing the popup lifts every block.
    injector.Get<ClientSessionLimitsAchievedSignal>()->Dispatch();
    // Each answer opens a ModalSprite of its own, so two are open together. One HideOnlineGames
    // must then close both, or the table would stay blocked with no popup left to close.
    EXPECT_EQ(windows->GetOpened(GUIElements::ModalSprite).size(), 2u);
    menu->HideOnlineGames();
    EXPECT_TRUE(windows->GetOpened(GUIElements::ModalSprite).empty());
    EXPECT_EQ(menu->Shown(), MenuController::Screen::None);
    EXPECT_FALSE(log->Contains(LogLevel::Error, "No shell menu"));
}

// The whole path: a guest signed in through the log-in sequence and a table loaded from the
// web service; its answers reach the model's hooks, the queued events the processors that
// every mode subscribes, and the signals the commands above.
class SessionEndWebTest : public SessionEndTest {
protected:
    // The order matters: the API address and the web client come before the log-in, the log-in
    // before the table load, and the session processors are subscribed before any test provokes an
    // answer.
    void SetUp() override {
        SessionEndTest::SetUp();
        Config::Instance().SetApiUrl(webd.Url("/api/"));
        Config::Instance().SetPlatform(ClientPlatformType::Android);
        Config::Instance().SetRequestTimeout(5);
        // The token is static and outlives a test. Emptied here, it proves by being set further
        // down that this log-in supplied it.
        HttpWebClientFactory::SessionToken.clear();
        HttpWebClientFactory::Install();
        // The process id and the test name keep runs in parallel, and tests within one run, from
        // sharing stored credentials.
        folder = std::filesystem::temp_directory_path() /
                 ("cv-session-end-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        credentials = std::make_shared<FileCredentialStore>(folder.string());
        injector.BindValue<ICredentialStore>(credentials);
        injector.BindSingleton<SessionLostEventProcessor>();
        injector.BindSingleton<SessionLimitsEventProcessor>();
        binder.Bind<ClientStartLoginSignal>().To<LoginCommand>().To<UpdateCurrentUserCommand>().InSequence();
        binder.Bind<AutoLoginSignal>().To<AutoLoginCommand>();
        // The session processors' rows of the level every mode subscribes.
        for (const auto& row : ModeSubscriptions::Base()) {
            const std::string processor = row.Processor;
            if (processor == "SessionLostEventProcessor" || processor == "SessionLimitsEventProcessor") {
                ASSERT_TRUE(row.Get) << processor;
                // Takes the rows from the real table instead of repeating them here, so these
                // tests also fail when a session processor drops out of the base level.
                EventManager::Instance().Subscribe(row.Get(injector), row.Event);
            }
        }
        // A counter the waits can read. A test that logs in a second time has to set it back to 0
        // first.
        injector.Get<SessionService>()->OnLoginSuccess->AddListener([this] { ++signedIn; });
        config->SetMode(ClientMode::Game);

        injector.Get<AutoLoginSignal>()->Dispatch();
        // Both conditions are needed: the success signal tells of the log-in, while the sequence
        // may still have the current user to update.
        ASSERT_TRUE(PumpUntil([&] { return signedIn > 0 && binder.RunningSequences() == 0; }));
        ASSERT_FALSE(HttpWebClientFactory::SessionToken.empty());
        auto loaded = std::make_shared<RecordingProcessor>();
        // Subscribed before LoadTable, so that the event cannot be missed.
        EventManager::Instance().Subscribe(loaded, "Model.Loaded");
        model.LoadTable(1);
        ASSERT_TRUE(PumpUntil([&] {
            // The pump brings in the web answers, but the model's events are queued. Without this
            // drain the loaded event would never reach the processor and the wait would run out.
            EventManager::Instance().ProcessQueue();
            return loaded->Count() > 0;
        }));
        EventManager::Instance().Unsubscribe(loaded);
        ASSERT_EQ(model.ContentId(), 1);
    }
    void TearDown() override {
        SessionEndTest::TearDown();
        HttpWebClientFactory::SessionToken.clear();
        std::filesystem::remove_all(folder);
    }

    // Sends the request and pumps until it has answered.
    void Answered(const std::shared_ptr<IWebClient>& request) {
        ASSERT_TRUE(request);
        // Watched before Execute, so that no outcome can come unseen. Done has to hold for
        // refusals as well, since callers wait here for a 401.
        auto outcome = WatchOutcome(*request);
        request->Execute();
        ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }));
    }
    // A seat taken on the loaded table: refused with 401 once the service forgot the session.
    void TakeASeat() { Answered(ApiExtension::JoinSeat(1, 1)); }

    // Built with the fixture, so its address is known when SetUp asks for it. Each test has its
    // own service, and a session closed in one does not affect the next.
    WebdProcess webd{CV_DEMO_DIR};
    std::filesystem::path folder;
    std::shared_ptr<FileCredentialStore> credentials;
    int signedIn = 0;
};

TEST_F(SessionEndWebTest, RefusedRequestsOfALoadedTableSignOutOnceAndTheNextLogInEndsTheWait) {
    // The service ends the session (as when it expires); three requests still go out.
    Answered(ApiExtension::CloseSession());
    // Each call waits for its own refusal, so three events are queued when the loop ends.
    for (int i = 0; i < 3; ++i) TakeASeat();
    EXPECT_TRUE(host->Calls.empty());  // queued: nothing happens before the drain
    EventManager::Instance().ProcessQueue();

    EXPECT_EQ(host->Calls, std::vector<std::string>{"AuthenticateUser"});
    EXPECT_FALSE(model.ContentId());  // unloaded
    ASSERT_EQ(windows->Shown.size(), 1u);
    EXPECT_EQ(windows->Shown[0].Gui, GUIElements::LoginDialog);
    size_t lost = 0;
    // Adds 1 for each matching line. Three lines against one host call show that every answer was
    // handled and only the sign-out was held to one.
    for (const auto& line : log->Lines()) lost += line.Level == LogLevel::Debug && line.Text == "Session lost.";
    EXPECT_EQ(lost, 3u);
    EXPECT_TRUE(SessionLostCommand::Waiting());

    // The unload took the hooks away: a later refusal raises nothing.
    TakeASeat();
    // Drained before the checks, because an event still in the queue would make them pass without
    // proving anything.
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(host->Calls.size(), 1u);
    EXPECT_EQ(windows->Shown.size(), 1u);

    // The player signs in again from the dialog.
    const auto login = credentials->Get(Credentials::DemoAccount);
    ASSERT_TRUE(login);
    // SetUp's log-in left this above 0, and the wait below would then no longer require a new
    // success.
    signedIn = 0;
    // The stored demo account serves as both arguments, so the log check at the end covers both.
    injector.Get<ClientStartLoginSignal>()->Dispatch(LoginData::Of(*login, *login));
    ASSERT_TRUE(PumpUntil([&] { return signedIn > 0 && binder.RunningSequences() == 0; }));
    EXPECT_FALSE(SessionLostCommand::Waiting());
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Login success, starting client"));
    EXPECT_FALSE(log->ContainsAny(*login));
}

TEST_F(SessionEndWebTest, AnAnswerAtTheSessionLimitBlocksTheLoadedTableUnderTheOnlineTables) {
    TestHttpServer limits;
    // The 550 comes from a second server, while the table stays loaded from the first. The request
    // still goes through the installed client factory, which is what leads the status to the
    // model's hooks.
    limits.Script("/api/tables/1/party/current/state", ScriptedReply::WithStatus(550, ""));
    Answered(WebClientFactory::Instance()->Get(limits.Url("/api/tables/1/party/current/state")));
    EventManager::Instance().ProcessQueue();

    EXPECT_TRUE(log->Contains(LogLevel::Info, "<color=yellow>Session Limits Achieved</color>"));
    EXPECT_EQ(windows->GetOpened(GUIElements::ModalSprite).size(), 1u);
    EXPECT_EQ(menu->Shown(), MenuController::Screen::OnlineTablesPopup);
    EXPECT_EQ(model.ContentId(), 1);  // the table stays, blocked
    // Unlike a 401, the limit signs nobody out.
    EXPECT_TRUE(host->Calls.empty());

    menu->HideOnlineGames();
    EXPECT_TRUE(windows->GetOpened(GUIElements::ModalSprite).empty());
}

}  // namespace
}  // namespace cv::test
