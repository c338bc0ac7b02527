// Signing in by hand and automatically: the log-in command against the test web service and
// against scripted answers, the guest paths of the automatic log-in in each mode, and where
// the secrets go (the credential store, never the preferences or the log).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "app/IWindowsManager.h"
#include "app/mvcs/Config.h"
#include "app/session/AutoLoginCommand.h"
#include "app/session/Credentials.h"
#include "app/session/LoginCommand.h"
#include "app/session/LoginData.h"
#include "app/session/UpdateCurrentUserCommand.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "core/IAnalytics.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/CommandBinder.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/prefs/FileCredentialStore.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/MemorySettings.h"
#include "support/RecordingWindows.h"
#include "support/TestHttpServer.h"
#include "support/WebdProcess.h"

namespace cv::test {
namespace {

// The health reports of the current-user read.
class HealthReports : public IAnalytics {
public:
    // Only the health reports are compared, so errors sent to the analytics are dropped.
    void SendError(const std::string&, const std::string&) override {}
    // Action and label are kept as one text, so a test can compare a report such as "Play
    // users-me-userResponse is null" in one step.
    void SendHealth(const std::string& action, const std::string& label) override { Labels.push_back(action + " " + label); }
    std::vector<std::string> Labels;
};

// Builds the whole log-in around a real injector and command binder, and counts what comes out of
// it: successes, failure texts, mode configurations and notices that the services are unavailable.
// Windows, preferences, analytics and log are doubles, while the credential store writes real
// files.
class LoginTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, because the address and the client mode differ.
    // It must come before the first signal is dispatched, and before a test sets a session token,
    // since it clears that.
    void Wire(const std::string& apiUrl, ClientMode mode = ClientMode::Game) {
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl(apiUrl);
        Config::Instance().SetRequestTimeout(5);
        HttpWebClientFactory::SessionToken.clear();
        HttpWebClientFactory::Install();
        // The process id keeps test programs that run at the same time apart, and the test's name
        // keeps tests of one program apart.
        folder = std::filesystem::temp_directory_path() /
                 ("cv-login-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        credentials = std::make_shared<FileCredentialStore>(folder.string());

        BuiltInTexts texts;
        // The demo account reaches the commands through this built-in text, so the demo test looks
        // for these same two values in the request.
        texts.Set("config", R"({"asset_policy": "Local", "demo_login": "demo-desk", "demo_password": "s3cret-demo"})");
        config = std::make_shared<mvcs::Config>(texts, JsonConverterService());
        config->SetMode(mode);
        injector.BindValue<IConfig>(config);
        injector.BindSingleton<SessionService>();
        // The deleter does nothing: the model is a static object, and the injector's pointer must
        // not delete it.
        injector.BindValue(std::shared_ptr<Model>(&Model::Instance(), [](Model*) {}));
        injector.BindValue<ICredentialStore>(credentials);
        injector.BindValue<ILocalSettingsProvider>(settings);
        injector.BindValue<IWindowsManager>(windows);
        injector.BindValue<IAnalytics>(analytics);
        injector.BindSingleton<ConfigureClientModeSignal>();
        // The second command runs only if the first went through; a refused log-in ends the
        // sequence before the user is read. Success is reported after the user read, so a failure
        // there counts as a failed log-in.
        binder.Bind<ClientStartLoginSignal>().To<LoginCommand>().To<UpdateCurrentUserCommand>().InSequence();
        binder.Bind<AutoLoginSignal>().To<AutoLoginCommand>();
        // The service is bound as a singleton, so these listeners sit on the very object that the
        // commands use.
        auto service = injector.Get<SessionService>();
        service->OnLoginSuccess->AddListener([this] { ++successes; });
        service->OnLoginFail->AddListener([this](const auto& error) { failures.push_back(error->what()); });
        injector.Get<ConfigureClientModeSignal>()->AddListener([this] { ++configured; });
        SignalOf<ShowServicesUnavailableSignal>(injector)->AddListener([this] { ++unavailable; });
    }
    // The player, the session token and the Config values are shared by the whole program. A
    // player id left above 0 would make the next test's automatic log-in do nothing.
    void TearDown() override {
        Model::Instance().CurrentPlayer()->SetId(0);
        Config::Instance().SetIsMobile(false);
        Config::Instance().SetPlayMode(PlayMode::Online);
        HttpWebClientFactory::SessionToken.clear();
        std::filesystem::remove_all(folder);
    }

    // The log-in by hand: it goes straight to the log-in sequence, with no saved guest and no
    // registration.
    void Login(const std::string& user, const std::string& password) {
        injector.Get<ClientStartLoginSignal>()->Dispatch(LoginData::Of(user, password));
    }
    // An outcome can be reported while its sequence is still running, so both are awaited. The
    // counters add up over the test, so a test with several cases must reset them or this is true
    // at once.
    bool Settled() { return successes + static_cast<int>(failures.size()) > 0 && binder.RunningSequences() == 0; }
    // No secret of the test reached a log line.
    void ExpectNoSecretLogged(const std::vector<std::string>& secrets) {
        // Looks for each secret as a part of any line at any level, so a secret inside a longer
        // message is found too.
        for (const auto& secret : secrets) EXPECT_FALSE(log->ContainsAny(secret)) << secret;
    }

    std::shared_ptr<CapturingLogger> log = std::make_shared<CapturingLogger>();
    std::filesystem::path folder;
    std::shared_ptr<FileCredentialStore> credentials;
    std::shared_ptr<mvcs::Config> config;
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<HealthReports> analytics = std::make_shared<HealthReports>();
    Injector injector;
    // The binder is built from the injector, so the injector has to be declared first; members are
    // made in this order and destroyed in the reverse.
    CommandBinder binder{injector};
    int successes = 0;
    int configured = 0;
    int unavailable = 0;
    std::vector<std::string> failures;
};

class LoginWebdTest : public LoginTest {
protected:
    // Made with the fixture, so the service is there before the test asks for its address, and
    // each test gets a new one.
    WebdProcess webd{CV_DEMO_DIR};
};

TEST_F(LoginWebdTest, AGuestIsRegisteredSignedInAndKeptInTheCredentialStoreOnly) {
    Wire(webd.Url("/api/"));
    injector.Get<AutoLoginSignal>()->Dispatch();
    ASSERT_TRUE(PumpUntil([&] { return successes > 0; }));

    const auto login = credentials->Get(Credentials::DemoAccount);
    // A saved guest login of four characters is ignored at the next start, so a usable one has to
    // be longer.
    ASSERT_TRUE(login && login->size() > 4);
    const auto token = credentials->Get(Credentials::Session);
    ASSERT_TRUE(token && !token->empty());
    EXPECT_EQ(HttpWebClientFactory::SessionToken, *token);
    EXPECT_GT(Model::Instance().CurrentPlayer()->Id(), 0);  // the log-in's second step read the user
    EXPECT_EQ(configured, 0);  // only a demo game configures its mode here
    // Neither the login nor the token may leave an entry in the preferences, not even an empty
    // one.
    EXPECT_TRUE(settings->Values.empty());
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Log in successfully done."));
    // The log may name the account only in its masked form, which the check for secrets below does
    // not match.
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Logging in with demo account: " + Credentials::Mask(*login)));
    ExpectNoSecretLogged({*login, *token});

    // The store keeps both for the next run, readable by the user only.
    FileCredentialStore reopened(folder.string());
    EXPECT_EQ(reopened.Get(Credentials::DemoAccount), login);
    EXPECT_EQ(std::filesystem::status(reopened.Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(LoginWebdTest, AnAutomaticLogInOfASignedInPlayerSendsNothing) {
    Wire(webd.Url("/api/"));
    // An id above 0 is what marks the player as signed in; the automatic log-in then stops before
    // it looks for an account.
    Model::Instance().CurrentPlayer()->SetId(1);
    injector.Get<AutoLoginSignal>()->Dispatch();
    // Nothing is expected to happen, so there is no event to wait for; the pump gives a wrongly
    // sent request time to show up.
    PumpFor(50);
    EXPECT_EQ(binder.RunningSequences(), 0u);
    EXPECT_FALSE(credentials->Get(Credentials::DemoAccount));
    EXPECT_EQ(successes + failures.size(), 0u);
}

TEST_F(LoginWebdTest, ARefusedLogInReportsTheTransportErrorOnlyAndKeepsTheToken) {
    Wire(webd.Url("/api/"));
    // Set after Wire, which clears the token. The refused log-in has to leave exactly this value.
    HttpWebClientFactory::SessionToken = "previous-token";
    Login("nobody-known", "pass-w0rd");
    ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(log->Contains(LogLevel::Debug, "Loading current user info..."));  // the sequence ended
    EXPECT_EQ(HttpWebClientFactory::SessionToken, "previous-token");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to login. Error: "));
    ExpectNoSecretLogged({"pass-w0rd", "nobody-known"});
}

// The log-in's second step reads who signed in: the service's user online, the device's
// built-in local user in a hot-seat game on the phone, which asks the service nothing.
TEST_F(LoginWebdTest, TheCurrentUserIsTheServicesUserOnlineAndTheLocalUserInAHotSeatGame) {
    struct Case {
        bool Mobile;
        PlayMode Play;
        bool Asks;
        std::string Name;
    };
    // The second and third cases are both on the phone and differ only in the play mode, so it is
    // the hot-seat game and not the phone that keeps the service from being asked.
    const Case cases[] = {{false, PlayMode::Online, true, "Demo User"},
                          {true, PlayMode::Online, true, "Demo User"},
                          {true, PlayMode::HotSeat, false, "Player1"}};
    Wire(webd.Url("/api/"));
    int32_t lastOnlineId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Play) + (c.Mobile ? " on the phone" : ""));
        Config::Instance().SetIsMobile(c.Mobile);
        Config::Instance().SetPlayMode(c.Play);
        // The case before has signed a player in. Without the reset the automatic log-in would
        // send nothing and the wait below would run out.
        Model::Instance().CurrentPlayer()->SetId(0);
        // Two cases in a row expect "Demo User"; with the old name left in place the second would
        // pass without any read.
        Model::Instance().CurrentPlayer()->SetDisplayName("");
        log->Clear();
        successes = 0;
        // An empty login counts as no saved guest, so each case registers a new one, and the ids
        // read online grow from case to case.
        credentials->Set(Credentials::DemoAccount, "");
        injector.Get<AutoLoginSignal>()->Dispatch();
        ASSERT_TRUE(PumpUntil([&] { return successes > 0 && binder.RunningSequences() == 0; }));
        const auto& player = Model::Instance().CurrentPlayer();
        EXPECT_EQ(player->DisplayName(), c.Name);
        if (c.Asks) {
            EXPECT_GT(player->Id(), lastOnlineId);  // a new guest each time: its id
            lastOnlineId = player->Id();
        } else {
            // The built-in local user has the fixed id 1, whichever guest the service has just
            // registered.
            EXPECT_EQ(player->Id(), 1);
        }
        EXPECT_EQ(log->Contains(LogLevel::Debug, "Loading current user info..."), c.Asks);
        EXPECT_TRUE(log->Contains(LogLevel::Info, "Current user: " + c.Name + " (Id: " + std::to_string(player->Id()) + ")"));
    }
    EXPECT_TRUE(failures.empty());
}

// The same wiring against a server whose answers the test writes itself, for replies that a
// working service would not give on demand.
class LoginScriptedTest : public LoginTest {
protected:
    static constexpr const char* Auth = "/api/auth";
    static constexpr const char* Register = "/api/users/registerdemo";
    static constexpr const char* CurrentUser = "/api/security/currentuser";
    // Hides the base's Wire, which is not virtual, and adds a readable current user. A test then
    // needs to script only the log-in to reach success; one that cares about the user read scripts
    // its own reply afterwards.
    void Wire(const std::string& apiUrl, ClientMode mode = ClientMode::Game) {
        LoginTest::Wire(apiUrl, mode);
        server.Script(CurrentUser, ScriptedReply::Ok(R"({"UserId": 1001, "DisplayName": "Guest"})"));
    }
    TestHttpServer server;
};

// What the current-user read makes of the service's answers after a log-in that went through.
TEST_F(LoginScriptedTest, TheCurrentUserReadKeepsAnIdTheReplyLeavesOutAndReportsAnAnswerWithoutAUser) {
    struct Case {
        std::string Label;
        ScriptedReply Reply;
        bool Succeeds;
        int32_t Id;
        std::string Name;
        std::string Avatar;
        std::string Health;  // the label after "Play users-me-"
    };
    // The order matters, because the player is not reset between cases: the expected ids run 7, 7,
    // 8, 8, 8, 8. The reply without an id keeps the 7 of the first case, and the three failing
    // replies keep the 8 and the empty name of the third.
    const Case cases[] = {
        {"user", ScriptedReply::Ok(R"({"UserId": 7, "DisplayName": "Ann", "AvatarUri": "https://a.example/ann.png"})"),
         true, 7, "Ann", "https://a.example/ann.png", ""},
        // Name and picture are replaced even when the reply leaves them empty.
        {"no id", ScriptedReply::Ok(R"({"UserId": null, "DisplayName": "Bea"})"), true, 7, "Bea", "", ""},
        {"empty name", ScriptedReply::Ok(R"({"UserId": 8, "DisplayName": ""})"), true, 8, "", "", ""},
        {"unreadable", ScriptedReply::Ok("not json"), false, 8, "", "", "userResponse is null"},
        // The transport completes a 550 instead of failing it: no user came.
        {"session limit", ScriptedReply::WithStatus(550, ""), false, 8, "", "", "userResponse is null"},
        {"server error", ScriptedReply::WithStatus(500), false, 8, "", "", "Internal Server Error"},
    };
    Wire(server.Url("/api/"));
    server.Script(Auth, ScriptedReply::Ok(R"({"Token": "t-1"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        server.Script(CurrentUser, c.Reply);
        // Both outcome counters are reset before the log-in; otherwise Settled would answer with
        // the result of the case before.
        successes = 0;
        failures.clear();
        analytics->Labels.clear();
        unavailable = 0;
        log->Clear();
        Login("guest-1001", "guest-1001");
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }, 5000, 0.01f));
        const auto& player = Model::Instance().CurrentPlayer();
        EXPECT_EQ(player->Id(), c.Id);
        EXPECT_EQ(player->DisplayName(), c.Name);
        EXPECT_EQ(player->AvatarUri(), c.Avatar);
        EXPECT_EQ(successes, c.Succeeds ? 1 : 0);
        // A failed user read is told twice, once to the listeners of the log-in and once as the
        // notice that the services are unavailable.
        EXPECT_EQ(failures.size(), c.Succeeds ? 0u : 1u);
        EXPECT_EQ(unavailable, c.Succeeds ? 0 : 1);
        if (c.Succeeds) {
            EXPECT_TRUE(analytics->Labels.empty());
            EXPECT_TRUE(log->Contains(LogLevel::Info, "Current user: " + c.Name + " (Id: " + std::to_string(c.Id) + ")"));
        } else {
            EXPECT_EQ(analytics->Labels, std::vector<std::string>{"Play users-me-" + c.Health});
            // Only a failed request is an error of its own; an answer without a user is not.
            EXPECT_EQ(log->Contains(LogLevel::Error, "Failed to load current user info. Error: "), c.Label == "server error");
        }
    }
}

TEST_F(LoginScriptedTest, AReplyWithoutATokenFailsAndLeavesThePreviousToken) {
    Wire(server.Url("/api/"));
    credentials->Set(Credentials::Session, "previous-token");
    // The token lives in two places, the store for the next run and the factory for requests. Both
    // are filled, to show that a bad reply overwrites neither.
    HttpWebClientFactory::SessionToken = "previous-token";
    // An empty token, an empty body and a body that is not JSON all arrive as completed requests,
    // and all three must end in the same failure text.
    for (const auto& body : {R"({"Token": ""})", "", "not json"}) {
        failures.clear();
        server.Script(Auth, ScriptedReply::Ok(body));
        Login("guest-1001", "guest-1001");
        ASSERT_TRUE(PumpUntil([&] { return Settled(); })) << body;
        ASSERT_EQ(failures, std::vector<std::string>{"Session id is empty"}) << body;
    }
    // The log-in step failed in each round, so its sequence never came to reading the user.
    EXPECT_TRUE(server.RequestsTo(CurrentUser).empty());
    EXPECT_EQ(HttpWebClientFactory::SessionToken, "previous-token");
    EXPECT_EQ(credentials->Get(Credentials::Session), "previous-token");
    // The log-in body (with the password) was sent, and never logged.
    EXPECT_NE(server.RequestsTo(Auth)[0].Body.find("\"Provider\":\"credentials\""), std::string::npos);
    // Login and password are the same text here, so this one check covers both.
    ExpectNoSecretLogged({"guest-1001"});
}

TEST_F(LoginScriptedTest, ASavedGuestOfFourCharactersIsIgnoredAndANewOneRegistered) {
    Wire(server.Url("/api/"));
    server.Script(Register, ScriptedReply::Ok(R"({"Login": "guest-77"})"));
    server.Script(Auth, ScriptedReply::Ok(R"({"Token": "t-1"})"));
    struct Case {
        std::string Saved;
        bool Registers;
    };
    // "abcd", with 4 characters, lies on the limit and is replaced; "guest-5", with 7, is used as
    // it is.
    for (const Case& c : {Case{"abcd", true}, Case{"guest-5", false}}) {
        credentials->Set(Credentials::DemoAccount, c.Saved);
        // The server keeps the requests of the whole test, so a case counts only those that came
        // after this point.
        const size_t before = server.RequestsTo(Register).size();
        successes = 0;
        injector.Get<AutoLoginSignal>()->Dispatch();
        ASSERT_TRUE(PumpUntil([&] { return successes > 0; })) << c.Saved;
        // The log-in has given the player an id; without this the second case would be taken for a
        // signed-in player and send nothing.
        Model::Instance().CurrentPlayer()->SetId(0);
        EXPECT_EQ(server.RequestsTo(Register).size() - before, c.Registers ? 1u : 0u) << c.Saved;
        const std::string used = c.Registers ? "guest-77" : c.Saved;
        EXPECT_EQ(credentials->Get(Credentials::DemoAccount), used);
        // The last log-in request is the one of this case: it carries the new guest's name in the
        // first and the saved name in the second.
        EXPECT_NE(server.RequestsTo(Auth).back().Body.find("\"UserName\":\"" + used + "\""), std::string::npos);
    }
    // The registration asks for the fixed display name.
    EXPECT_NE(server.RequestsTo(Register)[0].Body.find("Demo User"), std::string::npos);
    // The mask keeps the first two letters, so "guest-77" is logged as "gu***".
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Create demo or guest login success, login: gu***"));
    ExpectNoSecretLogged({"guest-77"});
}

TEST_F(LoginScriptedTest, AGuestLoginOfTheOldPreferencesMovesToTheCredentialStore) {
    Wire(server.Url("/api/"));
    // The preferences use the same key as the credential store, and the store itself starts empty
    // here.
    settings->Values[Credentials::DemoAccount] = "guest-42";
    server.Script(Auth, ScriptedReply::Ok(R"({"Token": "t-1"})"));
    injector.Get<AutoLoginSignal>()->Dispatch();
    ASSERT_TRUE(PumpUntil([&] { return successes > 0; }));
    // The login that was moved counts as a saved guest, so no new one is asked for.
    EXPECT_TRUE(server.RequestsTo(Register).empty());
    EXPECT_EQ(credentials->Get(Credentials::DemoAccount), "guest-42");
    // What matters is that the login is gone from the preferences. Reading through the index gives
    // an empty text whether the entry was emptied or removed.
    EXPECT_EQ(settings->Values[Credentials::DemoAccount], "");
}

TEST_F(LoginScriptedTest, TheDemoModeSignsInWithTheDemoAccountOfTheBuild) {
    Wire(server.Url("/api/"), ClientMode::Demo);
    server.Script(Auth, ScriptedReply::Ok(R"({"Token": "t-1"})"));
    injector.Get<AutoLoginSignal>()->Dispatch();
    ASSERT_TRUE(PumpUntil([&] { return successes > 0; }));
    // The account comes from the built-in config text of Wire, not from the credential store,
    // which holds no guest in this test.
    const std::string body = server.RequestsTo(Auth)[0].Body;
    EXPECT_NE(body.find("\"UserName\":\"demo-desk\""), std::string::npos);
    EXPECT_NE(body.find("\"Password\":\"s3cret-demo\""), std::string::npos);
    EXPECT_TRUE(server.RequestsTo(Register).empty());
    ExpectNoSecretLogged({"s3cret-demo"});
}

TEST_F(LoginScriptedTest, AFailedGuestRegistrationIsReportedInGameAndOffersARetryInADemoGame) {
    struct Case {
        ClientMode Mode;
        ScriptedReply Reply;
        bool Reported;
        bool Retry;
    };
    // A completed reply with an empty login fails just as a 500 does. What follows depends on the
    // mode: a game reports the failure, a demo game shows the retry dialog, and the preview does
    // neither.
    const Case cases[] = {
        {ClientMode::Game, ScriptedReply::WithStatus(500), true, false},
        {ClientMode::Game, ScriptedReply::Ok(R"({"Login": ""})"), true, false},
        {ClientMode::DemoGame, ScriptedReply::WithStatus(500), false, true},
        {ClientMode::Preview, ScriptedReply::WithStatus(500), false, false},
    };
    Wire(server.Url("/api/"));
    for (const auto& c : cases) {
        // The commands share this config object and read the mode when they run, so one wiring
        // serves all the cases.
        config->SetMode(c.Mode);
        failures.clear();
        windows->Shown.clear();
        server.Script(Register, c.Reply);
        const size_t before = server.RequestsTo(Register).size();
        injector.Get<AutoLoginSignal>()->Dispatch();
        ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo(Register).size() > before; }));
        // The wait above ends when the request has reached the server; the reply and what the
        // client makes of it still have to be pumped through.
        PumpFor(50);
        EXPECT_EQ(failures == std::vector<std::string>{"Failed to request demo/guest login credentials."}, c.Reported);
        // An ASSERT, because the lines below read the first window and must not run on an empty
        // list.
        ASSERT_EQ(windows->Shown.size(), c.Retry ? 1u : 0u);
        if (c.Retry) {
            EXPECT_EQ(windows->Shown[0].Gui, GUIElements::DemoGameRetryDialog);
            EXPECT_EQ(windows->Shown[0].Method, ShowMethod::ModalNoVisualization);
            EXPECT_EQ(windows->Shown[0].Camera, RenderCamera::Relative);
        }
        // Without a guest login there is nothing to sign in with, so no log-in request may follow
        // in any mode.
        EXPECT_TRUE(server.RequestsTo(Auth).empty());
    }
}

TEST_F(LoginScriptedTest, ADemoGameRegistersANewGuestOnceAfterAFailedLogInThenOffersARetry) {
    Wire(server.Url("/api/"), ClientMode::DemoGame);
    credentials->Set(Credentials::DemoAccount, "guest-old");
    // Scripted replies are used up in order, and both rounds of this test draw on the list: the
    // first registration gives guest-new, the second guest-third.
    server.Script(Register, std::vector<ScriptedReply>{ScriptedReply::Ok(R"({"Login": "guest-new"})"),
                                                       ScriptedReply::Ok(R"({"Login": "guest-third"})")});
    // The saved guest is refused; the new one signs in.
    server.Script(Auth, std::vector<ScriptedReply>{ScriptedReply::WithStatus(401), ScriptedReply::Ok(R"({"Token": "t"})")});
    injector.Get<AutoLoginSignal>()->Dispatch();
    // In a demo game a completed log-in ends with the mode being configured, so this waits for the
    // whole path: guest-old refused, guest-new registered, signed in and read.
    ASSERT_TRUE(PumpUntil([&] { return configured > 0; }));
    EXPECT_EQ(credentials->Get(Credentials::DemoAccount), "guest-new");
    EXPECT_EQ(server.RequestsTo(Register).size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Unable to login with demo credentials"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Current user: "));
    EXPECT_TRUE(windows->Shown.empty());

    // Both attempts refused: the retry dialog, and no third registration.
    Model::Instance().CurrentPlayer()->SetId(0);
    configured = 0;
    // A single reply answers every request, so the saved guest-new and the guest registered after
    // it are both refused.
    server.Script(Auth, ScriptedReply::WithStatus(401));
    injector.Get<AutoLoginSignal>()->Dispatch();
    ASSERT_TRUE(PumpUntil([&] { return !windows->Shown.empty(); }));
    // The dialog is already up; the extra time would let a further registration or a second dialog
    // appear.
    PumpFor(50);
    EXPECT_EQ(windows->Shown.size(), 1u);
    EXPECT_EQ(windows->Shown[0].Gui, GUIElements::DemoGameRetryDialog);
    // The server has counted since the start of the test: one registration in the first round and
    // one in the second.
    EXPECT_EQ(server.RequestsTo(Register).size(), 2u);
    // A new guest is stored before its log-in is tried, so guest-third stays in the store although
    // it was refused.
    EXPECT_EQ(credentials->Get(Credentials::DemoAccount), "guest-third");
    EXPECT_EQ(configured, 0);
}

}  // namespace
}  // namespace cv::test
