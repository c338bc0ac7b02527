// The shell's online start table: a guest registered under the start table's name and signed
// in through the log-in sequence (played here by the test), then the table loaded online; a
// registration or log-in that fails leaves the table closed with a logged reason.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/EngineGameStateProviderFactory.h"
#include "app/session/Credentials.h"
#include "app/session/LoginData.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "base/Errors.h"
#include "mobile/Main.h"
#include "mobile/MobileAppManager.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/ICredentialStore.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv::test {
namespace {

// The device's credential store, in memory.
class MemoryCredentials : public ICredentialStore {
public:
    // A missing key gives nullopt, which stays distinct from a key stored with an empty value.
    std::optional<std::string> Get(const std::string& key) const override {
        const auto found = entries.find(key);
        if (found == entries.end()) return std::nullopt;
        return found->second;
    }
    bool Set(const std::string& key, const std::string& value) override {
        entries[key] = value;
        return true;
    }
    // The erase count is 0 or 1 for a map, so the result says whether the key was there.
    bool Remove(const std::string& key) override { return entries.erase(key) > 0; }
    // Public so that a test can put a kept login in before the start and look at what the shell
    // stored after it.
    std::map<std::string, std::string> entries;
};

// Holds a shell wired to a local HTTP server, an in-memory credential store and a log-in signal
// that ends in the test. No real log-in runs: a test dispatches the session's success or failure
// itself.
class MainOnlineStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetApiUrl(server.Url("/api/"));
        Config::Instance().SetStateProviderFactory(std::make_shared<EngineGameStateProviderFactory>("/data"));
        HttpWebClientFactory::Install();
        // The model is a singleton; id 0 stands for nobody signed in until a test gives the player
        // an id.
        Model::Instance().CurrentPlayer()->SetId(0);
        // The log-in sequence as the test plays it: it records the credentials it is given.
        startLogin->AddListener([this](const std::shared_ptr<LoginData>& data) {
            // A non-empty login is also the tests' sign that the log-in sequence has been started,
            // so a missing user name becomes an empty string and keeps them waiting.
            login = data->Get<std::string>("Username").value_or("");
            password = data->Get<std::string>("Password").value_or("");
        });
        Main::StartTable table{7, 2, "http://content.example/"};
        table.Online = true;
        table.GuestName = "Alice";
        shell = std::make_unique<Main>(nullptr, nullptr, table);
        // The session links go in before Init, and no test calls OnReady until both are done. The
        // store is handed over as a function, read when the shell calls it.
        shell->SetSession(session, startLogin, [this] { return credentials; });
        shell->Init(manager);
    }
    // Config outlives the fixture, so the API address and provider factory set above would
    // otherwise reach the next test.
    void TearDown() override { Config::Instance().ResetForTests(); }

    // The content id is optional: with no table loaded the comparison is false, just as for
    // another table's id.
    bool Opened() const { return Model::Instance().ContentId() == 7; }

    // Members are destroyed in reverse order, so the shell goes before the manager, session,
    // server and model environment it was built on.
    ModelEnvironment env;
    TestHttpServer server;
    std::shared_ptr<SessionService> session = std::make_shared<SessionService>();
    std::shared_ptr<ClientStartLoginSignal> startLogin = std::make_shared<ClientStartLoginSignal>();
    std::shared_ptr<MobileAppManager> manager = std::make_shared<MobileAppManager>(&Model::Instance(), nullptr);
    std::shared_ptr<MemoryCredentials> credentials = std::make_shared<MemoryCredentials>();
    std::unique_ptr<Main> shell;
    std::string login, password;
};

TEST_F(MainOnlineStartTest, TheGuestIsRegisteredUnderItsNameSignedInAndThenTheTableOpensOnline) {
    server.Script("/api/users/registerdemo", ScriptedReply::Ok(R"({"Login":"guest-5"})"));
    shell->OnReady();
    // The registration's reply comes over HTTP, so the test pumps until the log-in signal has
    // carried a login.
    ASSERT_TRUE(PumpUntil([&] { return !login.empty(); }));
    const auto requests = server.RequestsTo("/api/users/registerdemo");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(R"({"DisplayName":"Alice"})", requests[0].Body);
    EXPECT_EQ("guest-5", login);
    EXPECT_EQ("guest-5", password);
    EXPECT_EQ("guest-5", credentials->entries[Credentials::DemoAccount]) << "kept for the next start";

    // An anonymous read of the current user, the start-up's own, answers first: not yet.
    session->OnLoginSuccess->Dispatch();
    EXPECT_FALSE(Opened());
    // Both the model's player and the manager get the id before the dispatch, because the table
    // opens within it and is checked right after.
    Model::Instance().CurrentPlayer()->SetId(5);
    manager->SetSignedInUserId(5);
    session->OnLoginSuccess->Dispatch();
    EXPECT_TRUE(Opened());
    EXPECT_EQ(ModelMode::Game, Model::Instance().Mode());
    EXPECT_EQ(PlayMode::Online, Config::Instance().PlayMode());
    EXPECT_EQ(5, Model::Instance().CurrentPlayer()->Id());
    // Once: a later log-in opens nothing again.
    EXPECT_EQ(0u, session->OnLoginSuccess->ListenerCount());
}

// A restarted client: the guest login that the device keeps signs in again, no registration;
// only a kept login that the service refuses registers a new guest, which is kept instead.
TEST_F(MainOnlineStartTest, TheKeptGuestSignsInAgainAndANewOneIsRegisteredOnlyWhenItIsRefused) {
    server.Script("/api/users/registerdemo", ScriptedReply::Ok(R"({"Login":"guest-9"})"));
    // Kept before OnReady, which then signs in with it. The scripted registration would give
    // guest-9, so a needless registration would show in the login as well.
    credentials->entries[Credentials::DemoAccount] = "guest-5";
    shell->OnReady();
    ASSERT_TRUE(PumpUntil([&] { return !login.empty(); }));
    EXPECT_EQ("guest-5", login);
    EXPECT_EQ("guest-5", password);
    EXPECT_TRUE(server.RequestsTo("/api/users/registerdemo").empty());
    EXPECT_FALSE(env.Logger->ContainsAny("guest-5")) << "the login is a credential";

    // Emptied so that the next wait ends on the second log-in; the old guest-5 would end it at
    // once.
    login.clear();
    session->OnLoginFail->Dispatch(std::make_shared<InvalidOperationException>("unknown login"));
    ASSERT_TRUE(PumpUntil([&] { return !login.empty(); }));
    EXPECT_EQ("guest-9", login);
    EXPECT_EQ(1u, server.RequestsTo("/api/users/registerdemo").size());
    EXPECT_EQ("guest-9", credentials->entries[Credentials::DemoAccount]);
    Model::Instance().CurrentPlayer()->SetId(9);
    manager->SetSignedInUserId(9);
    session->OnLoginSuccess->Dispatch();
    EXPECT_TRUE(Opened());
}

TEST_F(MainOnlineStartTest, AFailedRegistrationOrLogInLeavesTheTableClosedWithItsReason) {
    struct Case {
        const char* Name;
        ScriptedReply Registration;
        // True where registration succeeds and the test must play the log-in's refusal itself.
        bool LogInFails;
    } cases[] = {
        {"the registration fails", ScriptedReply::WithStatus(500), false},
        {"the registration gives no login", ScriptedReply::Ok("{}"), false},
        {"the registration's reply is no JSON", ScriptedReply::Ok("guest"), false},
        {"the log-in fails", ScriptedReply::Ok(R"({"Login":"guest-6"})"), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // One shell and one logger serve all the cases. An error left from the case before would
        // end the wait below early and satisfy the check after it.
        env.Logger->Clear();
        login.clear();
        server.Script("/api/users/registerdemo", c.Registration);
        shell->OnReady();
        ASSERT_TRUE(PumpUntil([&] {
            // The three registration failures end the wait through the log. The last case ends it
            // through login, guest-6, with nothing logged as failed yet.
            return !login.empty() || env.Logger->Contains(LogLevel::Error, "The guest sign-in failed");
        }));
        // There is no pumping after this dispatch, so the error must be logged within it. Unlike a
        // refused kept login, a refused fresh guest is not followed by another registration.
        if (c.LogInFails) session->OnLoginFail->Dispatch(std::make_shared<InvalidOperationException>("refused"));
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "The guest sign-in failed, the online table stays closed"));
        EXPECT_FALSE(Opened());
        // A listener left behind would let a later log-in open the table after its start had
        // failed.
        EXPECT_EQ(0u, session->OnLoginSuccess->ListenerCount());
    }
}

}  // namespace
}  // namespace cv::test
