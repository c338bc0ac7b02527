// The HTTP transport against a real local server: headers and session cookie, bodies,
// status mapping, retries, progress, time-out and transport failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "model/Config.h"
#include "base/DummyTimer.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "platform/PlatformConsole.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/AuthHandler.h"
#include "service/json/JsonConverterService.h"
#include "service/web/SessionLimitsHandler.h"
#include "service/web/WebClientResult.h"
#include "service/web/WebTransportReports.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/ManualClock.h"
#include "support/TestEvents.h"
#include "support/TestHttpServer.h"
#include "support/WebOutcome.h"

namespace cv {
// The record that the HTTP transport's tests post and read back. Its number field also serves to
// provoke a reply of the wrong type, with text where Count is expected.
struct ProbeRecord {
    std::string Name;
    int32_t Count = 0;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(ProbeRecord, Name, Count)

struct SecretRecord {
    // Both values are treated as secret: the log test posts them and then searches each logged
    // line for them.
    std::string UserName;
    std::string Password;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(SecretRecord, UserName, Password)
}  // namespace cv

namespace cv::test {
namespace {

// Keeps the retry reports in the order they arrive. The label is expected to be the path alone,
// such as /api/security/currentuser, and not the full address.
class RecordingAnalytics : public IApiRetryAnalytics {
public:
    void SendRetryFailure(const std::string& label) override { Failures.push_back(label); }
    void SendRetrySuccess(const std::string& label) override { Successes.push_back(label); }
    std::vector<std::string> Failures, Successes;
};

// Counts problems by request and not by attempt: a request that succeeds after three failed
// answers adds nothing, and one that fails for good adds 1.
class CountingConnectionService : public IApiRequestProblemListener {
public:
    void OnApiRequestProblem() override { ++Problems; }
    int Problems = 0;
};

using Outcome = WebOutcome;

// The names of the model events it was handed.
struct SessionEvents : EventProcessor {
    // Filled while EventManager works through its queue, so a test calls ProcessQueue before it
    // looks here.
    std::vector<std::string> names;
    bool Process(const std::shared_ptr<Event>& e) override {
        names.emplace_back(e->Name());
        return true;
    }
};

// The model's 401 and 550 hooks, installed, with a recorder of the events they queue.
struct SessionHooks {
    std::shared_ptr<SessionEvents> events = std::make_shared<SessionEvents>();
    AuthHandler auth;
    SessionLimitsHandler limits;
    SessionHooks() {
        // The recorder listens to these two events only, so an empty list means that neither was
        // raised, not that the queue was empty.
        EventManager::Instance().Subscribe(events, "Model.Session.AuthRequired");
        EventManager::Instance().Subscribe(events, "Model.Session.LimitsAchieved");
        auth.Install(&Model::Instance());
        limits.Install(&Model::Instance());
    }
};

// Runs the HTTP transport against a local server with a hand-driven clock and recorders for
// retries and connection problems. Answers and retries move on only while a test pumps or updates
// the timers, so the order of events is under its control.
class HttpWebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        // 330 minutes are 19800 seconds. The LL suffix makes the multiplication 64 bits wide
        // before the ticks come in.
        clock->SetLocalOffsetTicks(330LL * 60 * Clock::TicksPerSecond);  // UTC+5:30
        // Has to come before the factory's Install, after which the factory already holds the
        // offset as text for the TZ header.
        Clock::Install(clock);
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        Config::Instance().SetApiUrl(server.Url("/api/"));
        // High enough for the ordinary tests on a local server. The time-out tests lower it to 1
        // s.
        Config::Instance().SetRequestTimeout(5);
        // A recognisable value, so that the tests can look for it in the cookie and make sure it
        // is absent from the log.
        HttpWebClientFactory::SessionToken = "token-7f3a";
        HttpWebClientFactory::Install();
        factory = WebClientFactory::Instance();
        factory->AddOnBeforeRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++before; });
        factory->AddOnAfterRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++after; });
        analytics = std::make_shared<RecordingAnalytics>();
        connection = std::make_shared<CountingConnectionService>();
        WebTransportReports::SetAnalytics(analytics);
        WebTransportReports::SetConnectionService(connection);
    }

    void TearDown() override {
        // The reports and the clock are process-wide, so they are taken out again and the next
        // test does not report into these recorders.
        WebTransportReports::SetAnalytics(nullptr);
        WebTransportReports::SetConnectionService(nullptr);
        Clock::Install(nullptr);
    }

    std::shared_ptr<Outcome> Watch(const std::shared_ptr<IWebClient>& client) {
        auto outcome = WatchOutcome(*client);
        return outcome;
    }

    // Watches, executes and pumps until an outcome is in. It suits requests that end by
    // themselves; tests that step in halfway call Watch and pump on their own.
    std::shared_ptr<Outcome> Run(const std::shared_ptr<IWebClient>& client) {
        auto outcome = Watch(client);
        client->Execute();
        EXPECT_TRUE(PumpUntil([&] { return outcome->Done(); }));
        return outcome;
    }

    TestHttpServer server;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<CapturingLogger> log;
    std::shared_ptr<WebClientFactory> factory;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<CountingConnectionService> connection;
    int before = 0;
    int after = 0;
};

TEST_F(HttpWebClientTest, ServiceRequestsCarryTheServiceHeadersAndTheSessionCookie) {
    Run(factory->Get(server.Url("/api/security/currentuser")));
    auto request = server.LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Charset"), "utf-8");
    // The fixture's offset of UTC+5:30 in whole minutes: 5 * 60 + 30 = 330.
    EXPECT_EQ(request.Header("TZ"), "330");
    EXPECT_EQ(request.Cookie("cv-jwt"), "token-7f3a");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(HttpWebClientTest, HeadersAndCookieGoOnlyToServicePathsOfAConfiguredServiceHost) {
    TestHttpServer other;
    struct Case {
        std::string name;
        std::string url;
        bool post;
        bool ignoreAuth;
        std::string token;
        // The last two fields are the expectations: whether the service headers are sent, and
        // whether the session cookie is.
        bool headers;
        bool cookie;
    };
    // The headers need a service path on the configured host and port. The cookie needs a token as
    // well, and a request that does not ignore authentication. The last row reaches the same
    // server under the name localhost and still gets nothing, because the host is compared as it
    // is written.
    const std::vector<Case> cases = {
        {"api path", server.Url("/api/tables/1"), false, false, "tok", true, true},
        {"upper-case API segment", server.Url("/API/tables/1"), false, false, "tok", true, true},
        {"playground path", server.Url("/playground/x"), false, false, "tok", true, true},
        {"rooms path", server.Url("/rooms/x"), false, false, "tok", true, true},
        {"image on the service host", server.Url("/images/a.png"), false, false, "tok", false, false},
        {"ignoreAuth", server.Url("/api/auth"), true, true, "tok", true, false},
        {"no token", server.Url("/api/tables/1"), false, false, "", true, false},
        {"api path on another port", other.Url("/api/tables/1"), false, false, "tok", false, false},
        {"api path on another host name", "http://localhost:" + std::to_string(server.Port()) + "/api/tables/1",
         false, false, "tok", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because the token is static and the "no token" row would
        // otherwise leave it empty for the rows after it.
        HttpWebClientFactory::SessionToken = c.token;
        auto client = c.post ? factory->Post(c.url, {}, {}, true, false, c.ignoreAuth) : factory->Get(c.url);
        Run(client);
        // The localhost row carries the main server's port, so it is looked up there and not on
        // the other server.
        bool toOther = c.url.find(std::to_string(other.Port())) != std::string::npos;
        auto request = toOther ? other.LastRequest() : server.LastRequest();
        EXPECT_EQ(request.Header("Accept") == "application/json", c.headers);
        EXPECT_EQ(request.HasHeader("Charset"), c.headers);
        EXPECT_EQ(request.HasHeader("TZ"), c.headers);
        EXPECT_EQ(request.Cookie("cv-jwt").has_value(), c.cookie);
        // Where no session cookie is expected there must be no Cookie header at all, not even one
        // with another name.
        EXPECT_FALSE(request.HasHeader("Cookie") && !c.cookie);
    }
}

TEST_F(HttpWebClientTest, ARedirectToAnotherHostCarriesNoCookieAndNoServiceHeader) {
    TestHttpServer other;
    ScriptedReply redirect = ScriptedReply::WithStatus(302);
    redirect.Headers = {{"Location", other.Url("/api/landing")}};
    server.Script("/api/moved", redirect);
    other.Script("/api/landing", ScriptedReply::Ok("{}"));
    auto outcome = Run(factory->Get(server.Url("/api/moved")));
    EXPECT_EQ(outcome->Completed, 1);
    // Shows that the first hop did carry the cookie, so its absence after the redirect comes from
    // the change of host.
    EXPECT_TRUE(server.LastRequest().Cookie("cv-jwt").has_value());
    auto landed = other.LastRequest();
    EXPECT_EQ(landed.Path, "/api/landing");
    // The landing path is under /api/, so the path alone would qualify; the host is what rules the
    // cookie and the headers out.
    EXPECT_FALSE(landed.HasHeader("Cookie"));
    EXPECT_FALSE(landed.HasHeader("TZ"));
    EXPECT_FALSE(landed.HasHeader("Charset"));
}

TEST_F(HttpWebClientTest, PostBodies) {
    Run(factory->Post(server.Url("/api/tables/1/abandon")));
    auto empty = server.LastRequest();
    EXPECT_EQ(empty.Method, "POST");
    // A POST without a body still states its length, as 0.
    EXPECT_EQ(empty.Header("Content-Length"), "0");
    EXPECT_EQ(empty.Body, "");

    Run(factory->Post(server.Url("/api/probe"), WebRequestBody::Of(ProbeRecord{"é ß", 3})));
    auto full = server.LastRequest();
    EXPECT_EQ(full.Body, "{\"Name\":\"é ß\",\"Count\":3}");
    EXPECT_EQ(full.Header("Content-Type"), "application/json");
    // The length counts bytes and not characters: é and ß take two bytes each in UTF-8, so this
    // body of 24 characters is 26 bytes long.
    EXPECT_EQ(full.Header("Content-Length"), std::to_string(full.Body.size()));
}

TEST_F(HttpWebClientTest, ABodyThatCannotBeWrittenFailsTheRequestUnsent) {
    // The byte 0xFF never occurs in valid UTF-8, so the record cannot be written. The space after
    // it also ends the escape; without it the b of "byte" would be read as another hex digit.
    auto client = factory->Post(server.Url("/api/probe"), WebRequestBody::Of(ProbeRecord{"bad \xff byte", 1}));
    auto outcome = Watch(client);
    EXPECT_NO_THROW(client->Execute());
    // Delivered from the pump, as an answer would be, never from inside Execute.
    EXPECT_FALSE(outcome->Done());
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }));
    // Pumps on after the failure, so that a second report or a late request would be seen.
    PumpFor(20);
    EXPECT_EQ(outcome->Failed, 1);
    EXPECT_EQ(outcome->Completed, 0);
    EXPECT_NE(dynamic_cast<const JsonWriteError*>(outcome->Error.get()), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "not sent: " + server.Url("/api/probe")));
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
    // Nothing was sent, so this failure says nothing about the connection and is not counted as a
    // problem.
    EXPECT_EQ(connection->Problems, 0);
}

TEST_F(HttpWebClientTest, StatusMapping) {
    // Created after SetUp has installed the factory, and kept for the whole test so that the hooks
    // see each answer.
    SessionHooks hooks;
    auto& events = hooks.events;

    struct Case {
        int status;
        bool completes;
        std::string reason;
        bool unauthorized;
        std::string event;
    };
    // 550 completes and still raises its event, while 401 fails and raises one. An empty reason,
    // as for 551, means that the error's text is not compared.
    const std::vector<Case> cases = {
        {200, true, "", false, ""},
        {304, true, "", false, ""},
        {550, true, "", false, "Model.Session.LimitsAchieved"},
        {401, false, "Unauthorized", true, "Model.Session.AuthRequired"},
        {403, false, "Forbidden", false, ""},
        {404, false, "Not Found", false, ""},
        {500, false, "Internal Server Error", false, ""},
        {551, false, "", false, ""},
    };
    // A running total, because the recorder counts over the whole test: it stays as it is for a
    // row that completes and grows by 1 for one that fails.
    int problems = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        std::string path = "/api/status/" + std::to_string(c.status);
        // A 304 answer has no body in HTTP, so none is scripted for it.
        server.Script(path, ScriptedReply::WithStatus(c.status, c.status == 304 ? "" : "{}"));
        auto outcome = Run(factory->Get(server.Url(path)));
        EXPECT_EQ(outcome->Completed, c.completes ? 1 : 0);
        EXPECT_EQ(outcome->Failed, c.completes ? 0 : 1);
        EXPECT_EQ(outcome->Status, c.status);
        if (!c.completes) {
            ++problems;
            ASSERT_TRUE(outcome->Error);
            if (!c.reason.empty()) {
                EXPECT_EQ(std::string(outcome->Error->what()), c.reason);
            }
            EXPECT_EQ(dynamic_cast<const UnauthorizedAccessException*>(outcome->Error.get()) != nullptr, c.unauthorized);
            EXPECT_TRUE(dynamic_cast<const UnauthorizedAccessException*>(outcome->Error.get()) ||
                        dynamic_cast<const ApplicationException*>(outcome->Error.get()));
        }
        EXPECT_EQ(connection->Problems, problems);
        // Cleared before the queue is processed, so the names that follow belong to this row
        // alone.
        events->names.clear();
        // The hooks only queue their events; the recorder is called here.
        EventManager::Instance().ProcessQueue();
        if (c.event.empty()) {
            EXPECT_TRUE(events->names.empty());
        } else {
            EXPECT_EQ(events->names, std::vector<std::string>{c.event});
        }
    }
    // One announcement for each request, whether it completed or failed.
    EXPECT_EQ(after, static_cast<int>(cases.size()));
    EXPECT_TRUE(analytics->Failures.empty());
}

TEST_F(HttpWebClientTest, CurrentUserRequestsRetryWithGrowingDelaysAndReportEachRetry) {
    // One answer for each attempt: three failures, then the success that ends the retries.
    server.Script("/api/security/currentuser",
                  {ScriptedReply::WithStatus(500), ScriptedReply::WithStatus(500), ScriptedReply::WithStatus(500),
                   ScriptedReply::Ok("{\"Name\":\"n\"}")});
    // The retry state is not part of the general client interface, so the test needs the concrete
    // type.
    auto client = std::dynamic_pointer_cast<HttpWebClientFactory::HttpWebClient>(
        factory->Get(server.Url("/api/security/currentuser"), {}, false, true));
    auto outcome = Watch(client);
    client->Execute();

    // The delay doubles with each retry, and the timers take these numbers as milliseconds.
    const float delays[] = {0.5f, 1.0f, 2.0f};
    for (int retry = 0; retry < 3; ++retry) {
        SCOPED_TRACE(retry);
        // Pumps with a frame step of 0, so the answer arrives and the retry is set up while its
        // delay does not start to run down.
        ASSERT_TRUE(PumpUntil([&] { return client->IsRetryPending(); }, 5000, 0));
        EXPECT_EQ(client->RetryTime(), delays[retry]);
        // The retry goes out once its delay (in milliseconds) has passed on the frame timers.
        DummyTimer::UpdateAll(delays[retry] * 0.0008f);
        // Four fifths of the delay have passed, for the first retry 0.0004 s of 0.0005 s, so
        // nothing is sent yet. The next update brings it to 1.1 times the delay, 0.00055 s, and
        // the retry goes out.
        EXPECT_TRUE(client->IsRetryPending());
        // The first request and the earlier retries: 1 in the first round, 2 in the second, 3 in
        // the third.
        EXPECT_EQ(server.RequestCount(), static_cast<size_t>(retry + 1));
        DummyTimer::UpdateAll(delays[retry] * 0.0003f);
        EXPECT_FALSE(client->IsRetryPending());
        EXPECT_EQ(client->RetryCount(), retry + 1);
    }
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }, 5000, 0));
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_EQ(outcome->Completed, 1);
    EXPECT_EQ(outcome->Failed, 0);
    // One report for each failed answer that led to a retry, then a single success for the one
    // that ended them.
    EXPECT_EQ(analytics->Failures, std::vector<std::string>(3, "/api/security/currentuser"));
    EXPECT_EQ(analytics->Successes, std::vector<std::string>{"/api/security/currentuser"});
    // The three retries belong to one request, so both events are raised once and not four times.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The request succeeded in the end, so its failed attempts are not reported as a connection
    // problem.
    EXPECT_EQ(connection->Problems, 0);
    client->Dispose();
}

TEST_F(HttpWebClientTest, AFourthFailedAnswerEndsWithTheError) {
    // A single scripted answer serves all the attempts, so they all fail.
    server.Script("/api/security/currentuser", ScriptedReply::WithStatus(500));
    auto client = factory->Get(server.Url("/api/security/currentuser"), {}, true, true);
    auto outcome = Watch(client);
    client->Execute();
    // A frame step of 10 ms is longer than the longest delay of 2 ms, so a pending retry is due at
    // the next timer update.
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }, 5000, 0.01f));
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_EQ(outcome->Failed, 1);
    ASSERT_TRUE(outcome->Error);
    EXPECT_NE(dynamic_cast<const ApplicationException*>(outcome->Error.get()), nullptr);
    // Three and not four: the last failure leads to no retry and goes to the error handler
    // instead.
    EXPECT_EQ(analytics->Failures.size(), 3u);
    EXPECT_TRUE(analytics->Successes.empty());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(connection->Problems, 1);
}

TEST_F(HttpWebClientTest, WhatIsNotRetried) {
    struct Case {
        std::string name;
        ScriptedReply reply;
        bool autoRetry;
    };
    // The server closes the connection without an answer, so there is no status that could call
    // for a retry.
    ScriptedReply dropped;
    dropped.Drop = true;
    const std::vector<Case> cases = {
        {"404 with autoRetry", ScriptedReply::WithStatus(404), true},
        {"401 with autoRetry", ScriptedReply::WithStatus(401), true},
        {"500 without autoRetry", ScriptedReply::WithStatus(500), false},
        {"dropped connection with autoRetry", dropped, true},
    };
    // Grows by one for each row, since the server counts over the whole test. One stray retry
    // would also put the later rows out.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script("/api/once", c.reply);
        auto outcome = Run(factory->Get(server.Url("/api/once"), {}, true, c.autoRetry));
        // Pumps on with steps longer than the retry delays, so that a retry set up by mistake
        // would reach the server before the count.
        PumpFor(30, 0.01f);
        EXPECT_EQ(server.RequestCount(), ++sent);
        EXPECT_EQ(outcome->Failed, 1);
    }
    EXPECT_TRUE(analytics->Failures.empty());
}

TEST_F(HttpWebClientTest, DisposeCancelsAPendingRetry) {
    server.Script("/api/security/currentuser", ScriptedReply::WithStatus(503));
    auto client = std::dynamic_pointer_cast<HttpWebClientFactory::HttpWebClient>(
        factory->Get(server.Url("/api/security/currentuser"), {}, false, true));
    auto outcome = Watch(client);
    client->Execute();
    ASSERT_TRUE(PumpUntil([&] { return client->IsRetryPending(); }, 5000, 0));
    // Falls between two attempts: the first answer is in, the second request has not gone out.
    client->Dispose();
    EXPECT_FALSE(client->IsRetryPending());
    // A full second is far beyond the first delay of 0.5 ms, so a timer that was still running
    // would fire here.
    DummyTimer::UpdateAll(1.0f);
    PumpFor(50, 1.0f);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_FALSE(outcome->Done());
    // A request given up by its owner has no outcome, and so it is not announced either.
    EXPECT_EQ(after, 0);
}

TEST_F(HttpWebClientTest, DisposeBeforeTheAnswerDeliversNothing) {
    ScriptedReply slow = ScriptedReply::Ok("{}");
    slow.Hold = true;
    server.Script("/api/slow", slow);
    auto client = factory->Get(server.Url("/api/slow"), {}, false);
    auto outcome = Watch(client);
    client->Execute();
    // Waits until the server has the request, so that Dispose meets a running transfer and not one
    // that has yet to start.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }));
    client->Dispose();
    // The transfer stops with the client: nothing more is downloaded, and nothing holds it.
    EXPECT_EQ(HttpClient::Instance().PendingCount(), 0u);
    // Once the test drops its own pointer the client must be gone. A transfer or a callback that
    // still held it would keep it alive and fail the next check.
    std::weak_ptr<IWebClient> weak = client;
    client.reset();
    EXPECT_TRUE(weak.expired());
    // Released only now, to show that an answer after Dispose reaches nobody.
    server.ReleaseHeld();
    PumpFor(100);
    EXPECT_FALSE(outcome->Done());
    EXPECT_EQ(after, 0);
}

TEST_F(HttpWebClientTest, AClientDisposedInItsOwnHandlerIsStillAnnouncedToTheSessionHooks) {
    SessionHooks hooks;
    auto& events = hooks.events;
    struct Case {
        int status;
        std::string event;
    };
    // The two statuses take different ways: 401 ends in the error handler and 550 in the
    // completion handler. In both the client is disposed of before the test goes on.
    for (const Case& c : {Case{401, "Model.Session.AuthRequired"}, Case{550, "Model.Session.LimitsAchieved"}}) {
        SCOPED_TRACE(c.status);
        after = 0;
        events->names.clear();
        server.Script("/api/hook", ScriptedReply::WithStatus(c.status, "{}"));
        auto client = factory->Get(server.Url("/api/hook"), {}, false);
        auto handled = DisposeOnOutcome(*client);
        client->Execute();
        ASSERT_TRUE(PumpUntil([&] { return *handled > 0; }));
        // The session hooks learn of the answer through this announcement, so it must not be lost
        // when the handler disposes of the client.
        EXPECT_EQ(after, 1);
        EventManager::Instance().ProcessQueue();
        EXPECT_EQ(events->names, std::vector<std::string>{c.event});
    }
}

TEST_F(HttpWebClientTest, TheTimeOutCoversTheWholeRequestRedirectsIncluded) {
    // Four exchanges of 400 ms each: every one is well inside the limit of 1 s, the whole
    // request is not.
    Config::Instance().SetRequestTimeout(1);
    for (const char* hop : {"/api/hop1", "/api/hop2", "/api/hop3"}) {
        // "/api/hop" is 8 characters long, so hop[8] is the digit. Adding 1 leads from /api/hop1
        // to /api/hop2, and from /api/hop3 to /api/hop4, the last answer.
        std::string next = std::string(hop).substr(0, 8) + static_cast<char>(hop[8] + 1);
        ScriptedReply redirect = ScriptedReply::Redirect(server.Url(next));
        redirect.DelayMs = 400;
        server.Script(hop, redirect);
    }
    ScriptedReply last = ScriptedReply::Ok("{}");
    last.DelayMs = 400;
    server.Script("/api/hop4", last);
    auto client = factory->Get(server.Url("/api/hop1"));
    auto outcome = Watch(client);
    client->Execute();
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }, 10000, 0.01f));
    EXPECT_EQ(outcome->Completed, 0);
    EXPECT_NE(dynamic_cast<const TimeoutException*>(outcome->Error.get()), nullptr);
    // Two exchanges take 800 ms, so the limit of 1 s falls into the third and the fourth request
    // is never sent. A limit that started again at each redirect would let all four through.
    EXPECT_LT(server.RequestCount(), 4u);
}

TEST_F(HttpWebClientTest, AnAnswerLargerThanTheLimitAfterDecodingIsAbortedWithAClearError) {
    // 1 << 20 is 1048576 bytes, the number the error message must name. The setting is shared by
    // all requests and is put back at the end of the test.
    HttpRequest::SetDefaultMaxResponseBytes(1 << 20);
    struct Case {
        std::string name;
        ScriptedReply reply;
        bool completes;
    };
    // 16 MiB of zeros travel as about 16 KiB of gzip.
    const std::string bomb(16 << 20, '0');
    // The limit applies to the decoded size and is itself allowed: one byte more fails, while
    // exactly 1048576 bytes complete, even when they arrive compressed.
    const std::vector<Case> cases = {
        {"gzip that inflates past the limit", ScriptedReply::Gzipped(bomb), false},
        {"plain body past the limit", ScriptedReply::Ok(std::string((1 << 20) + 1, 'x')), false},
        {"gzip that inflates to the limit", ScriptedReply::Gzipped(std::string(1 << 20, '0')), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that a line logged for the row before cannot satisfy the check.
        log->Clear();
        server.Script("/files/big", c.reply);
        auto outcome = Run(factory->Get(server.Url("/files/big")));
        EXPECT_EQ(outcome->Completed, c.completes ? 1 : 0);
        if (c.completes) {
            EXPECT_EQ(outcome->Text.size(), size_t{1} << 20);
        } else {
            ASSERT_TRUE(outcome->Error);
            EXPECT_NE(std::string(outcome->Error->what()).find("larger than the limit of 1048576 bytes"),
                      std::string::npos);
            EXPECT_TRUE(log->Contains(LogLevel::Error, "larger than the limit"));
        }
    }
    HttpRequest::SetDefaultMaxResponseBytes(HttpRequest::DefaultMaxResponseBytes);
}

TEST(HttpClientTest, AnAbortFindsATransferThatFinishedInTheSamePump) {
    TestHttpServer server;
    server.Script("/body", ScriptedReply::Ok(std::string(1000, 'b')));
    int finished = 0;
    auto request = HttpRequest::Create(server.Url("/body"), HttpMethod::Get,
                                       [&](HttpRequest&, const std::shared_ptr<HttpResponse>&) { ++finished; });
    bool aborted = false;
    // The whole body is in: the transfer has finished in this pump, and its owner lets go.
    request->SetOnProgress([&](HttpRequest& r, int32_t loaded, int32_t total) {
        // Without a known length the total is not positive, and comparing the two counts would say
        // nothing. For this body the condition holds at 1000 of 1000 bytes.
        if (total > 0 && loaded == total) {
            r.Abort();
            aborted = true;
        }
    });
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return aborted; }));
    PumpFor(50);
    // The abort wins over a transfer that is already complete: the finish handler is not called,
    // neither in the same pump nor later.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(request->IsPending());
    EXPECT_EQ(HttpClient::Instance().PendingCount(), 0u);
}

TEST_F(HttpWebClientTest, DownloadProgressReachesTheTotal) {
    std::string body(256 * 1024, '\0');
    uint32_t seed = 12345;
    // A simple generator fills the body with the top byte of each step. The unsigned product wraps
    // around by definition, and the fixed seed gives the same bytes in each run.
    for (auto& c : body) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    ScriptedReply reply = ScriptedReply::Ok(body);
    reply.ContentType = "application/octet-stream";
    server.Script("/files/big.bin", reply);
    auto client = factory->Get(server.Url("/files/big.bin"));
    std::vector<ProgressEventArgs> seen;
    client->AddOnProgress([&](IWebClient&, const ProgressEventArgs& args) { seen.push_back(args); });
    auto outcome = Run(client);
    EXPECT_EQ(outcome->Completed, 1);
    EXPECT_EQ(outcome->Text.size(), body.size());
    ASSERT_FALSE(seen.empty());
    // Progress may repeat a value but must never go back.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].Loaded, seen[i - 1].Loaded);
    // The last report has to reach the full 262144 bytes, so a progress bar driven by it ends
    // full.
    EXPECT_EQ(seen.back().Loaded, static_cast<int64_t>(body.size()));
    EXPECT_EQ(seen.back().Total, static_cast<int64_t>(body.size()));
}

TEST_F(HttpWebClientTest, ASlowAnswerPastTheConfiguredTimeOutFailsWithATimeOutAndIsNotRetried) {
    Config::Instance().SetRequestTimeout(1);
    ScriptedReply slow = ScriptedReply::Ok("{}");
    slow.Hold = true;
    server.Script("/api/security/currentuser", slow);
    // Automatic retry is switched on, so the single request counted below shows that a time-out is
    // not retried.
    auto client = factory->Get(server.Url("/api/security/currentuser"), {}, true, true);
    auto outcome = Watch(client);
    client->Execute();
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }, 10000, 0.01f));
    EXPECT_EQ(outcome->Failed, 1);
    EXPECT_EQ(outcome->Status, 0);
    EXPECT_NE(dynamic_cast<const TimeoutException*>(outcome->Error.get()), nullptr);
    server.ReleaseHeld();
    // After the release, a late answer or a retry has time to appear before the counts are
    // checked.
    PumpFor(30, 0.01f);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(connection->Problems, 1);
}

TEST_F(HttpWebClientTest, ADroppedConnectionFailsWithATransportError) {
    ScriptedReply dropped;
    dropped.Drop = true;
    server.Script("/api/drop", dropped);
    auto outcome = Run(factory->Get(server.Url("/api/drop")));
    EXPECT_EQ(outcome->Failed, 1);
    // There was no answer to take a status from, so it stays 0, as after a time-out.
    EXPECT_EQ(outcome->Status, 0);
    ASSERT_TRUE(outcome->Error);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "sending failed"));
}

TEST_F(HttpWebClientTest, AReplyThatIsNotItsRecordReachesTheErrorPath) {
    struct Case {
        std::string body;
        std::string message;
    };
    // A reply cut short, a page that is not JSON, text where a number belongs, and an array in
    // place of an object. The first two fail in parsing, the others when the record is filled.
    const std::vector<Case> cases = {
        {"{\"Name\":", "Malformed JSON"},
        {"<html>gateway</html>", "Malformed JSON"},
        {"{\"Name\":\"n\",\"Count\":\"many\"}", "Count"},
        {"[1,2]", "object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        log->Clear();
        server.Script("/api/record", ScriptedReply::Ok(c.body));
        auto client = factory->Get(server.Url("/api/record"));
        int failed = 0;
        bool read = false;
        // The answer itself is a 200, so completion is raised first. Result then throws inside
        // this handler, and the client catches that, logs it and raises the error event.
        client->AddOnComplete([&](IWebClient& sender) {
            sender.Result<ProbeRecord>();
            // Reached only if Result returned, so it stays false when the reply was refused.
            read = true;
        });
        client->AddOnError([&](IWebClient& sender) {
            ++failed;
            // The transport did not fail, so no error is set. An error handler has to cope with
            // null here.
            EXPECT_EQ(sender.Error(), nullptr);
        });
        client->Execute();
        ASSERT_TRUE(PumpUntil([&] { return failed > 0; }));
        EXPECT_FALSE(read);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "raising OnComplete failed"));
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.message));
    }
}

TEST_F(HttpWebClientTest, Results) {
    // The names are in lower case and "extra" has no member in the record; neither keeps the reply
    // from being read.
    server.Script("/api/record", ScriptedReply::Ok("{\"name\":\"Deck\",\"count\":12,\"extra\":true}"));
    server.Script("/api/empty", ScriptedReply::Ok(""));
    std::shared_ptr<ProbeRecord> record;
    std::shared_ptr<std::string> emptyText;
    // Starts as a real record, so that the null at the end shows that the handler has replaced it.
    std::shared_ptr<ProbeRecord> emptyRecord = std::make_shared<ProbeRecord>();
    auto first = factory->Get(server.Url("/api/record"));
    // Asking before Execute is allowed and gives nothing, both for the record and for the text.
    EXPECT_EQ(first->Result<ProbeRecord>(), nullptr);
    EXPECT_FALSE(first->ResponseText().has_value());
    first->AddOnComplete([&](IWebClient& sender) { record = sender.Result<ProbeRecord>(); });
    Run(first);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, "Deck");
    EXPECT_EQ(record->Count, 12);
    EXPECT_EQ(first->Result<ProbeRecord>(), nullptr);  // disposed after its outcome

    auto second = factory->Get(server.Url("/api/empty"));
    second->AddOnComplete([&](IWebClient& sender) {
        // The same empty body gives two results: an empty string when read as text, and null when
        // read as a record.
        emptyText = sender.Result<std::string>();
        emptyRecord = sender.Result<ProbeRecord>();
    });
    Run(second);
    ASSERT_TRUE(emptyText);
    EXPECT_EQ(*emptyText, "");
    EXPECT_EQ(emptyRecord, nullptr);
}

TEST_F(HttpWebClientTest, BadAddresses) {
    EXPECT_THROW(factory->Get(""), ArgumentNullException);
    try {
        factory->Post("");
        FAIL();
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "url");
    }
    // A relative address passes Get and is refused by Execute, with an exception to the caller and
    // not through the error handler.
    auto relative = factory->Get("tables/1/manifest");
    EXPECT_THROW(relative->Execute(), UriFormatException);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpWebClientTest, SecretsNeverReachTheLog) {
    // A failing sign-in, so that the lines logged for an error are searched as well.
    server.Script("/api/auth", ScriptedReply::WithStatus(401));
    Run(factory->Post(server.Url("/api/auth"), WebRequestBody::Of(SecretRecord{"player@example.com", "hunter2-pass"})));
    Run(factory->Get(server.Url("/api/security/currentuser")));
    // Shows that the secrets were really sent. Otherwise their absence from the log would prove
    // nothing.
    EXPECT_EQ(server.Requests().front().Body, "{\"UserName\":\"player@example.com\",\"Password\":\"hunter2-pass\"}");
    // With an empty log the loop below would pass without having checked anything.
    ASSERT_FALSE(log->Lines().empty());
    for (const auto& line : log->Lines()) {
        EXPECT_EQ(line.Text.find("token-7f3a"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("hunter2-pass"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("player@example.com"), std::string::npos) << line.Text;
    }
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "POST'ing: " + server.Url("/api/auth")));
    // The cookie's name may be logged; its value is what the loop above rules out.
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "cv-jwt"));
}

TEST_F(HttpWebClientTest, TheTransportsConsoleLinesGoToStandardErrorAndNotToStandardOutput) {
    // Switched on explicitly, so that the transport has console lines to write and the check of
    // standard error can find one.
    PlatformConsole::SetEnabled(true);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto outcome = Run(factory->Get(server.Url("/api/security/currentuser")));
    // Both captures are ended before the checks, so that a failure message is printed and not
    // swallowed by them.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome->Completed, 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("RequestLog response is null False"), std::string::npos) << err;
}

// Stands outside the fixture, whose SetUp would install the factory under UTC+5:30 before this
// test could choose its own offset.
TEST(HttpWebClientTimeZone, ANegativeOffsetIsSentInWholeMinutes) {
    TestHttpServer server;
    auto clock = std::make_shared<ManualClock>();
    // -570 minutes are minus nine and a half hours. The half hour shows that the offset is not cut
    // to whole hours.
    clock->SetLocalOffsetTicks(-570LL * 60 * Clock::TicksPerSecond);  // UTC-9:30
    Clock::Install(clock);
    Config::Instance().SetApiUrl(server.Url("/api/"));
    HttpWebClientFactory::Install();
    // The offset is already text after Install, sign included, and the request below has to send
    // it unchanged.
    EXPECT_EQ(HttpWebClientFactory::TimeZoneMinutestOffset, "-570");
    auto client = WebClientFactory::Instance()->Get(server.Url("/api/x"));
    bool done = false;
    client->AddOnComplete([&](IWebClient&) { done = true; });
    client->Execute();
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(server.LastRequest().Header("TZ"), "-570");
    // No TearDown runs for this test, so it takes its clock out of the process-wide slot itself.
    Clock::Install(nullptr);
}

}  // namespace
}  // namespace cv::test
