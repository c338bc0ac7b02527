// The engine transport (web download polled by a frame timer) and the blocking fallback
// transport (pool thread), against a real local server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "model/Config.h"
#include "base/DummyTimer.h"
#include "base/Errors.h"
#include "platform/MainThreadQueue.h"
#include "platform/ThreadPool.h"
#include "platform/http/EngineWebClientFactory.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/http/WebClientFactorySimple.h"
#include "platform/http/WebDownload.h"
#include "service/json/JsonConverterService.h"
#include "service/web/WebClientResult.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"
#include "support/WebOutcome.h"

namespace cv {
// The record the tests of both transports send and read back. It is expected to be written with
// its member names as declared, while replies that spell them "name" or "NAME" must still fill
// Name.
struct ReplyProbe {
    std::string Name;
    int32_t Count = 0;
    CV_JSON_MEMBERS();
};
// The order matters to the tests that compare whole bodies: ReplyProbe{"out", 2} has to travel as
// {"Name":"out","Count":2}.
CV_JSON_RECORD(ReplyProbe, Name, Count)
}  // namespace cv

namespace cv::test {
namespace {

using Outcome = WebOutcome;

// Answers every transport must read as the HTTP transport does: only 200, 304 and 550
// complete, and the status reported is the answer's own.
struct StatusCase {
    std::string name;
    std::string path;
    ScriptedReply reply;
    int32_t status;
    bool completes;
    // False by default, so the 401 row alone has to set it.
    bool unauthorized = false;
};

// The server is needed for the loop row, whose redirect points at its own full address. Following
// it can never end, so the request has to give up and fail with the 302 it last received.
std::vector<StatusCase> StatusCases(const TestHttpServer& server) {
    return {
        {"200", "/api/s200", ScriptedReply::Ok("{}"), 200, true},
        {"304", "/api/s304", ScriptedReply::WithStatus(304), 304, true},
        {"550 session limit", "/api/s550", ScriptedReply::WithStatus(550, "{}"), 550, true},
        {"201", "/api/s201", ScriptedReply::WithStatus(201, "{}"), 201, false},
        {"204", "/api/s204", ScriptedReply::WithStatus(204), 204, false},
        {"302 without a location", "/api/s302", ScriptedReply::WithStatus(302), 302, false},
        {"redirect loop", "/api/loop", ScriptedReply::Redirect(server.Url("/api/loop")), 302, false},
        {"401", "/api/s401", ScriptedReply::WithStatus(401), 401, false, true},
        {"404", "/api/s404", ScriptedReply::WithStatus(404), 404, false},
    };
}

// Compares the counts with exactly 1 and 0, so an outcome delivered twice, or to both handlers,
// fails as well as a missing one.
void ExpectStatusOutcome(const StatusCase& c, const Outcome& outcome) {
    EXPECT_EQ(outcome.Completed, c.completes ? 1 : 0);
    EXPECT_EQ(outcome.Failed, c.completes ? 0 : 1);
    EXPECT_EQ(outcome.Status, c.status);
    if (!c.completes) {
        // Stops here when there is no error, because the next line looks inside it. ASSERT leaves
        // this function only, and the caller goes on with its next case.
        ASSERT_TRUE(outcome.Error);
        // Checks both directions: a 401 must give this exception type, and the other failures must
        // not.
        EXPECT_EQ(dynamic_cast<const UnauthorizedAccessException*>(outcome.Error.get()) != nullptr, c.unauthorized);
    }
}

// Writes every record as the same text, to tell which converter wrote a body.
class LateConverter : public IJsonConverter {
public:
    std::string Write(WriteFunction, const void*) const override { return "\"late\""; }
    // Reading is passed on to the real converter, so putting this one into Config changes nothing
    // but the written text.
    bool Parse(std::string_view text, JsonValue& value) const override { return _reader.Parse(text, value); }

private:
    JsonConverterService _reader;
};

// A record whose text is not valid UTF-8: it cannot be written as a request body.
ReplyProbe Unwritable() { return ReplyProbe{"bad \xff byte", 1}; }

// A request whose body could not be written failed once with the writer's error, with a
// logged line, and sent nothing.
void ExpectFailedUnsent(const Outcome& outcome, const CapturingLogger& log, const TestHttpServer& server,
                        const std::string& url) {
    EXPECT_EQ(outcome.Failed, 1);
    EXPECT_EQ(outcome.Completed, 0);
    // The type tells the writer's error from a transport error, which would also count as one
    // failure.
    EXPECT_NE(dynamic_cast<const JsonWriteError*>(outcome.Error.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not sent: " + url));
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Starts a local server and points the process-wide Config at it, with a new logger and the real
// JSON converter. The derived fixtures install their own factory on top of this.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<CapturingLogger>();
        Config::Instance().SetLog(log);
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        // The server is a member and is already running here, so its port is known. This address
        // decides what counts as a service request: a second TestHttpServer has another port and
        // is a foreign host.
        Config::Instance().SetApiUrl(server.Url("/api/"));
    }
    TestHttpServer server;
    std::shared_ptr<CapturingLogger> log;
};

// Installs the engine transport and counts its two announcements. Answers and time-outs arrive
// only while the test pumps, on the test's own thread, so plain integers are enough for the
// counters.
class EngineWebClientTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        EngineWebClientFactory::Install();
        // Read after Install, so that this is the factory just installed and the two counters hang
        // on it.
        factory = WebClientFactory::Instance();
        factory->AddOnBeforeRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++before; });
        factory->AddOnAfterRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++after; });
    }

    // Attaches the watcher before Execute, then pumps for up to 5 s until an outcome is in. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<Outcome> Run(const std::shared_ptr<IWebClient>& client, float frameSeconds = 0.016f) {
        auto outcome = WatchOutcome(*client);
        client->Execute();
        EXPECT_TRUE(PumpUntil([&] { return outcome->Done(); }, 5000, frameSeconds));
        return outcome;
    }

    std::shared_ptr<WebClientFactory> factory;
    int before = 0;
    int after = 0;
};

TEST_F(EngineWebClientTest, ServiceRequestsCarryTheServiceHeadersAndSessionIds) {
    // Both ids are static members, shared by the requests of this transport rather than set on a
    // client.
    EngineWebClientFactory::SessionCookie = "sid-1";
    EngineWebClientFactory::SessionPermanentCookie = "pid-2";
    // The path is written with an upper-case API while the configured address has /api/, so
    // service paths have to be matched without regard to case.
    server.Script("/API/Tables/1", ScriptedReply::Ok("{\"Name\":\"t\"}"));
    auto outcome = Run(factory->Get(server.Url("/API/Tables/1")));
    EXPECT_EQ(outcome->Completed, 1);
    EXPECT_EQ(outcome->Text, "{\"Name\":\"t\"}");
    EXPECT_EQ(outcome->Status, 200);
    auto request = server.LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_EQ(request.Header("cv-ss-id"), "sid-1");
    EXPECT_EQ(request.Header("cv-ss-pid"), "pid-2");
    // This transport sends the session ids in headers of their own and not as a cookie.
    EXPECT_FALSE(request.HasHeader("Cookie"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The ids must stay out of the log at whatever level a line was written.
    for (const auto& line : log->Lines()) {
        EXPECT_EQ(line.Text.find("sid-1"), std::string::npos);
        EXPECT_EQ(line.Text.find("pid-2"), std::string::npos);
    }
}

TEST_F(EngineWebClientTest, OtherRequestsGetNoServiceHeaders) {
    EngineWebClientFactory::SessionCookie = "sid-1";
    TestHttpServer other;
    struct Case {
        std::string name;
        std::string url;
        bool post;
    };
    // Each row misses one condition: the first two have the right host but no service path, the
    // last has the right path on the wrong host.
    const std::vector<Case> cases = {
        {"file on the service host", server.Url("/files/a.png"), false},
        {"post to a file path", server.Url("/upload/x"), true},
        {"api path on another host", other.Url("/api/tables/1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = c.post ? factory->Post(c.url) : factory->Get(c.url);
        EXPECT_EQ(Run(client)->Completed, 1);
        // Both servers are local and differ by port, so the port number in the address tells which
        // of them received the request.
        bool toOther = c.url.find(std::to_string(other.Port())) != std::string::npos;
        auto request = toOther ? other.LastRequest() : server.LastRequest();
        EXPECT_EQ(request.Method, c.post ? "POST" : "GET");
        EXPECT_FALSE(request.HasHeader("cv-ss-id"));
        EXPECT_FALSE(request.HasHeader("Content-Type"));
        // Compared by value, because a request may still carry some other Accept header.
        EXPECT_NE(request.Header("Accept"), "application/json");
        // In these cases charset follows the method and not the address: a POST has it, a GET does
        // not.
        EXPECT_EQ(request.HasHeader("charset"), c.post);
    }
}

TEST_F(EngineWebClientTest, PostWritesTheRecordAsJson) {
    server.Script("/api/probe", ScriptedReply::Ok("{\"name\":\"back\",\"count\":4}"));
    std::shared_ptr<ReplyProbe> reply;
    auto client = factory->Post(server.Url("/api/probe"), WebRequestBody::Of(ReplyProbe{"out", 2}));
    // The result is taken inside the handler, while the client still holds its answer. The shared
    // pointer keeps the record for the checks after the run.
    client->AddOnComplete([&](IWebClient& sender) { reply = sender.Result<ReplyProbe>(); });
    EXPECT_EQ(Run(client)->Completed, 1);
    auto request = server.LastRequest();
    EXPECT_EQ(request.Body, "{\"Name\":\"out\",\"Count\":2}");
    EXPECT_EQ(request.Header("charset"), "utf-8");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Name, "back");
    EXPECT_EQ(reply->Count, 4);
}

TEST_F(EngineWebClientTest, AServerErrorReachesTheErrorHandler) {
    server.Script("/api/fail", ScriptedReply::WithStatus(500, "oops"));
    auto outcome = Run(factory->Get(server.Url("/api/fail")));
    EXPECT_EQ(outcome->Failed, 1);
    EXPECT_EQ(outcome->Completed, 0);
    EXPECT_EQ(outcome->Status, 500);
    ASSERT_TRUE(outcome->Error);
    // Here the message is the number and the reason, whereas the HTTP transport reports the reason
    // alone.
    EXPECT_STREQ(outcome->Error->what(), "500 Internal Server Error");
    EXPECT_EQ(after, 1);
}

TEST_F(EngineWebClientTest, ADownloadStillRunningAfterTheTimeOutFailsOnce) {
    Config::Instance().SetRequestTimeout(15);
    ScriptedReply slow = ScriptedReply::Ok("{}");
    // The server takes the request but keeps the answer back until ReleaseHeld, so the time-out is
    // what ends the wait.
    slow.Hold = true;
    server.Script("/api/slow", slow);
    auto client = factory->Get(server.Url("/api/slow"));
    auto outcome = std::make_shared<Outcome>();
    client->AddOnError([outcome](IWebClient& sender) {
        ++outcome->Failed;
        outcome->Error = sender.Error();
    });
    client->AddOnComplete([outcome](IWebClient&) { ++outcome->Completed; });
    client->Execute();
    client.reset();  // the frame timer keeps the request alive
    // The frame step is 0, so no frame time is used up while the request travels and the count
    // below starts from zero.
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }, 5000, 0));
    // Fifteen steps of 1 s bring the frame time to exactly the limit of 15 s, which must not fail
    // yet. The further 0.5 s makes 15.5 s and must.
    for (int second = 0; second < 15; ++second) {
        HttpClient::Instance().Pump();
        DummyTimer::UpdateAll(1.0f);
    }
    EXPECT_FALSE(outcome->Done()) << "15 s of frame time is not yet past the time-out";
    DummyTimer::UpdateAll(0.5f);
    EXPECT_EQ(outcome->Failed, 1);
    EXPECT_NE(dynamic_cast<const TimeoutException*>(outcome->Error.get()), nullptr);
    server.ReleaseHeld();
    // The answer now arrives late. It must not turn into a second failure or a completion.
    PumpFor(50, 1.0f);
    EXPECT_EQ(outcome->Failed, 1);
    EXPECT_EQ(outcome->Completed, 0);
    EXPECT_EQ(after, 1);
}

TEST_F(EngineWebClientTest, TheTimeOutStopsTheDownload) {
    Config::Instance().SetRequestTimeout(1);
    ScriptedReply slow = ScriptedReply::Ok("{}");
    slow.Hold = true;
    server.Script("/api/slow", slow);
    // The test keeps this client beyond its outcome and disposes of it itself at the end.
    auto client = factory->Get(server.Url("/api/slow"), {}, false);
    auto outcome = WatchOutcome(*client);
    client->Execute();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }, 5000, 0));
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }, 5000, 0.5f));
    EXPECT_NE(dynamic_cast<const TimeoutException*>(outcome->Error.get()), nullptr);
    // Checked while the server still holds the answer, so the time-out must have removed the
    // transfer, not the answer's arrival.
    EXPECT_EQ(HttpClient::Instance().PendingCount(), 0u);
    server.ReleaseHeld();
    client->Dispose();
}

TEST_F(EngineWebClientTest, AClientDisposedInItsOwnHandlerIsStillAnnounced) {
    int32_t seen = 0;
    factory->AddOnAfterRequest([&](WebClientFactory&, const WebClientFactory::WebClientEventArgs& args) {
        // The status is read from the announced client, so it has to be readable there although
        // the client's own handler disposes of it.
        seen = args.Client->StatusCode();
    });
    for (int status : {200, 401}) {
        SCOPED_TRACE(status);
        // The counting handlers are attached once for both passes, so the counters have to start
        // again for each status.
        after = 0;
        seen = 0;
        server.Script("/api/hook", ScriptedReply::WithStatus(status, "{}"));
        auto client = factory->Get(server.Url("/api/hook"), {}, false);
        // A 200 goes through the completion handler and a 401 through the error handler; the
        // client is disposed of in whichever is called.
        auto handled = DisposeOnOutcome(*client);
        client->Execute();
        ASSERT_TRUE(PumpUntil([&] { return *handled > 0; }, 5000, 0.016f));
        EXPECT_EQ(after, 1);
        EXPECT_EQ(seen, status);
    }
}

TEST_F(EngineWebClientTest, StatusesAreReadAsTheHttpTransportReadsThem) {
    for (const auto& c : StatusCases(server)) {
        SCOPED_TRACE(c.name);
        server.Script(c.path, c.reply);
        // The outcome returned by Run lives until the end of this statement, so the reference
        // passed on stays valid during the checks.
        ExpectStatusOutcome(c, *Run(factory->Get(server.Url(c.path))));
    }
}

TEST_F(EngineWebClientTest, ABodyThatCannotBeWrittenFailsTheRequestUnsent) {
    auto client = factory->Post(server.Url("/api/probe"), WebRequestBody::Of(Unwritable()));
    auto outcome = WatchOutcome(*client);
    EXPECT_NO_THROW(client->Execute());
    // The failure must not be reported from inside Execute, so a caller sees it at the same point
    // as an ordinary answer.
    EXPECT_FALSE(outcome->Done());
    ASSERT_TRUE(PumpUntil([&] { return outcome->Done(); }, 5000, 0.016f));
    // Gives a second report, or a request sent after all, time to show before the counts are
    // checked.
    PumpFor(20, 0.016f);
    ExpectFailedUnsent(*outcome, *log, server, server.Url("/api/probe"));
    // A request that never leaves is not announced, neither before nor after.
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
}

TEST_F(EngineWebClientTest, EmptyAddressesAreRefused) {
    // The address is refused when the client is created, before there is anything to execute.
    EXPECT_THROW(factory->Get(""), ArgumentNullException);
    try {
        factory->Post("");
        // Reached only if Post returned without throwing.
        FAIL();
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "url");
    }
}

TEST(WebDownloadTest, ReportsProgressAndTheBody) {
    TestHttpServer server;
    std::string body(128 * 1024, 'a');
    // 7919 leaves 15 when divided by 26, so the letters run a, p, e, t and pass through all 26
    // before they repeat. A piece moved by a power of two bytes cannot match, as no power of two
    // is a multiple of 26.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7919) % 26);
    ScriptedReply reply = ScriptedReply::Ok(body);
    reply.ContentType = "application/octet-stream";
    server.Script("/bundle.bin", reply);
    auto download = WebDownload::Start(server.Url("/bundle.bin"));
    // Start returns before anything has been received; the download moves on with the pump below.
    EXPECT_FALSE(download->IsDone());
    EXPECT_EQ(download->Progress(), 0.0f);
    ASSERT_TRUE(PumpUntil([&] { return download->IsDone(); }));
    EXPECT_EQ(download->Error(), "");
    EXPECT_EQ(download->StatusCode(), 200);
    EXPECT_EQ(download->Text(), body);
    EXPECT_EQ(download->BytesDownloaded(), static_cast<int64_t>(body.size()));
    EXPECT_EQ(download->Progress(), 1.0f);

    // An address that cannot be used ends the download at once, with an error and without a single
    // pump.
    auto bad = WebDownload::Start("not a url");
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(bad->Error().empty());
}

// Covers the blocking transport, whose handlers run on a pool thread. Whatever a handler learns
// has to be handed to the test's thread before it is checked.
class SimpleWebClientTest : public TransportTest {
protected:
    void SetUp() override {
        TransportTest::SetUp();
        WebClientFactorySimple::Install();
        factory = WebClientFactory::Instance();
        factory->AddOnBeforeRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++announced; });
        factory->AddOnAfterRequest([this](WebClientFactory&, const WebClientFactory::WebClientEventArgs&) { ++announced; });
    }

    // Runs a request; its handlers hand their outcome to the main loop, which this drains.
    std::shared_ptr<Outcome> Run(const std::shared_ptr<IWebClient>& client) {
        // The posted tasks alone write to this object, and they run on the test's thread inside
        // RunPending, so it needs no lock.
        auto outcome = std::make_shared<Outcome>();
        auto mainThread = std::this_thread::get_id();
        client->AddOnComplete([outcome, mainThread](IWebClient& sender) {
            EXPECT_NE(std::this_thread::get_id(), mainThread);
            // The text and the status are taken here, on the pool thread, because the task posted
            // below runs later and must not depend on the sender still being there.
            auto text = sender.Result<std::string>();
            int32_t status = sender.StatusCode();
            MainThreadQueue::Post([outcome, mainThread, text, status] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                outcome->Text = text ? *text : "<none>";
                outcome->Status = status;
                ++outcome->Completed;
            });
        });
        client->AddOnError([outcome](IWebClient& sender) {
            auto error = sender.Error();
            int32_t status = sender.StatusCode();
            MainThreadQueue::Post([outcome, error, status] {
                outcome->Error = error;
                outcome->Status = status;
                ++outcome->Failed;
            });
        });
        client->Execute();
        // The limit is real time, since no frame timer drives this transport. It keeps a lost
        // answer from hanging the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!outcome->Done() && std::chrono::steady_clock::now() < deadline) {
            // Sleeps until a handler posts something or 50 ms have passed, so the deadline is
            // looked at again even when nothing arrives.
            MainThreadQueue::WaitForWork(50);
            MainThreadQueue::RunPending();
        }
        EXPECT_TRUE(outcome->Done());
        return outcome;
    }

    std::shared_ptr<WebClientFactory> factory;
    // Atomic because a handler of this transport may run on a pool thread while the test's thread
    // reads the count.
    std::atomic<int> announced{0};
};

TEST_F(SimpleWebClientTest, GetAndPostSucceedWithStatus200AndTheText) {
    // Belongs to the HTTP transport. It is set here so that the missing Cookie header below shows
    // that this transport does not use it.
    HttpWebClientFactory::SessionToken = "never-sent";
    server.Script("/api/get", ScriptedReply::Ok("héllo"));
    server.Script("/api/post", ScriptedReply::Ok("{\"ok\":true}"));
    auto got = Run(factory->Get(server.Url("/api/get")));
    EXPECT_EQ(got->Completed, 1);
    EXPECT_EQ(got->Status, 200);
    EXPECT_EQ(got->Text, "héllo");
    auto get = server.LastRequest();
    EXPECT_EQ(get.Method, "GET");
    EXPECT_EQ(get.Header("User-Agent"), "cv-client");

    auto posted = Run(factory->Post(server.Url("/api/post"), WebRequestBody::Of(ReplyProbe{"p", 1})));
    EXPECT_EQ(posted->Status, 200);
    EXPECT_EQ(posted->Text, "{\"ok\":true}");
    auto post = server.LastRequest();
    EXPECT_EQ(post.Method, "POST");
    EXPECT_EQ(post.Body, "{\"Name\":\"p\",\"Count\":1}");
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    // An API path gets no special Accept header here, unlike in the engine and HTTP transports.
    EXPECT_EQ(post.Header("Accept"), "*/*");
    for (const auto& request : server.Requests()) {
        EXPECT_FALSE(request.HasHeader("Cookie"));
        EXPECT_FALSE(request.HasHeader("TZ"));
    }
    // Two requests have gone through and neither the before nor the after event was raised.
    EXPECT_EQ(announced, 0);
}

TEST_F(SimpleWebClientTest, Failures) {
    server.Script("/api/fail", ScriptedReply::WithStatus(500));
    auto failed = Run(factory->Post(server.Url("/api/fail")));
    EXPECT_EQ(failed->Failed, 1);
    EXPECT_EQ(failed->Status, 500);
    ASSERT_TRUE(failed->Error);
    // This transport puts the status in brackets inside a longer message, so the test searches for
    // that part only.
    EXPECT_NE(std::string(failed->Error->what()).find("(500)"), std::string::npos);

    // The server is destroyed at the end of the inner block, which leaves a port where nothing
    // listens and the connection is refused.
    int port = 0;
    {
        TestHttpServer closed;
        port = closed.Port();
    }
    auto refused = Run(factory->Get("http://127.0.0.1:" + std::to_string(port) + "/api/x"));
    EXPECT_EQ(refused->Failed, 1);
    // No answer arrived, so there is no status to report and it stays 0.
    EXPECT_EQ(refused->Status, 0);
    EXPECT_TRUE(refused->Error);
}

TEST_F(SimpleWebClientTest, ResultsAndProgress) {
    auto client = factory->Get(server.Url("/api/x"));
    // Before Execute there is no answer, and the result is null rather than an exception.
    EXPECT_EQ(client->Result<std::string>(), nullptr);
    // Progress is not offered by this transport, and adding or removing a handler says so instead
    // of being ignored.
    EXPECT_THROW(client->AddOnProgress([](IWebClient&, const ProgressEventArgs&) {}), NotImplementedException);
    EXPECT_THROW(client->RemoveOnProgress(1), NotImplementedException);

    server.Script("/api/record", ScriptedReply::Ok("{\"NAME\":\"r\",\"Count\":9}"));
    auto reader = factory->Get(server.Url("/api/record"));
    std::shared_ptr<ReplyProbe> record;
    // Set on the pool thread after record has been stored. Once this thread sees true, the atomic
    // also guarantees that it sees the finished record.
    std::atomic<bool> done{false};
    reader->AddOnComplete([&](IWebClient& sender) {
        record = sender.Result<ReplyProbe>();
        done = true;
    });
    reader->Execute();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(done);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, "r");
    EXPECT_EQ(record->Count, 9);
}

TEST_F(SimpleWebClientTest, StatusesAreReadAsTheHttpTransportReadsThem) {
    // Runs the same table as the engine transport, so a status read differently by one of them
    // fails under the name of its row.
    for (const auto& c : StatusCases(server)) {
        SCOPED_TRACE(c.name);
        server.Script(c.path, c.reply);
        ExpectStatusOutcome(c, *Run(factory->Get(server.Url(c.path))));
    }
}

TEST_F(SimpleWebClientTest, ConfigIsReadWhenTheRequestIsExecutedNotOnThePoolThread) {
    // Every worker of the pool waits, so the request runs only after Config has changed. The
    // gate is shared with the queued tasks and the test waits for all of them to pass it:
    // a task still on its way to the gate must never find it gone.
    constexpr int gates = 16;
    struct Gate {
        std::mutex mutex;
        std::atomic<int> passed{0};
    };
    auto gate = std::make_shared<Gate>();
    // Locked before the first task is queued, so none of them can slip through early.
    std::unique_lock closed(gate->mutex);
    for (int worker = 0; worker < gates; ++worker)
        ThreadPool::Instance().Queue([gate] {
            // Each task holds the lock just long enough to count itself, so after the release they
            // pass one after another.
            std::lock_guard pass(gate->mutex);
            ++gate->passed;
        });
    auto client = factory->Post(server.Url("/api/post"), WebRequestBody::Of(ReplyProbe{"early", 1}));
    auto outcome = WatchOutcome(*client);
    client->Execute();
    // Falls between Execute and the moment a worker can run the request. A body written on the
    // pool thread would now come out as "late" in quotes.
    Config::Instance().SetJsonConverter(std::make_shared<LateConverter>());
    closed.unlock();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!outcome->Done() || gate->passed < gates) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(outcome->Done());
    EXPECT_EQ(gate->passed, gates);
    // The text is the one the first converter writes, so the body was already made when Execute
    // returned.
    EXPECT_EQ(server.LastRequest().Body, "{\"Name\":\"early\",\"Count\":1}");
}

TEST_F(SimpleWebClientTest, ABodyThatCannotBeWrittenFailsTheRequestUnsent) {
    std::shared_ptr<Outcome> outcome;
    // The outcome is declared outside because the macro puts its statement in a block of its own.
    EXPECT_NO_THROW(outcome = Run(factory->Post(server.Url("/api/probe"), WebRequestBody::Of(Unwritable()))));
    ExpectFailedUnsent(*outcome, *log, server, server.Url("/api/probe"));
}

TEST_F(SimpleWebClientTest, EmptyAddressesAreRefused) {
    EXPECT_THROW(factory->Get(""), ArgumentNullException);
    EXPECT_THROW(factory->Post(""), ArgumentNullException);
}

}  // namespace
}  // namespace cv::test
