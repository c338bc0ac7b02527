/*
 * Drives the two URL loaders against two local HTTP servers, one in the role of the delivery host
 * and one as the static host behind it. A test scripts the servers' replies, starts a loader and
 * runs frames until the completion arrives, then compares request counts, error signals, log lines
 * and analytics. Each host gets up to four tries, and the loader moves from the delivery host to
 * the static one before it gives up. The host names and time-out are static settings of UrlLoader,
 * so they are set before each test and put back after it.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "content/ContentTestSupport.h"
#include "core/resources/UrlLoader.h"
#include "core/resources/UrlLoader2.h"
#include "engine/content/ContentDownload.h"
#include "support/CapturingLogger.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

// A delivery host and a static host on 127.0.0.1, and a loader that records what it says.
class UrlLoaderServersTest : public ::testing::Test {
protected:
    // The servers are members and already have their ports here. Both hosts share one address, so
    // only the port tells them apart and it has to be part of each host name.
    void SetUp() override {
        Log::Install(log);
        UrlLoaderSettings settings;
        settings.DeliveryHost = "127.0.0.1:" + std::to_string(delivery.Port());
        settings.StaticHost = "127.0.0.1:" + std::to_string(staticHost.Port());
        // Kept short because the held-reply test has to sit through eight time-outs, four on each
        // host.
        settings.TTL = 0.2f;
        UrlLoader::SetSettings(settings);
    }
    void TearDown() override {
        // Some tests never set this member, hence the check. Disposing first ends the signals
        // whose listeners write into this fixture.
        if (loader) loader->Dispose();
        UrlLoader::SetSettings({});
        Log::Install(nullptr);
    }

    // Listeners are attached before Start so that no signal can be missed. The helper returns only
    // after a completion, failed or not, so it does not suit a test that expects none.
    void StartLoader(const std::string& url) {
        loader = UrlLoader::Create(url);
        loader->SetAnalytics(analytics);
        loader->OnError().Add([this](const std::string& message) { errors.push_back(message); });
        loader->OnComplete().Add([this](std::shared_ptr<ContentDownload> download) { completions.push_back(download); });
        loader->Start();
        EXPECT_TRUE(completions.empty());  // never within Start
        // Replies are handled as frames run; without them the loader would not get on.
        EXPECT_TRUE(test::RunFramesUntil([&] { return !completions.empty(); }));
        test::RunFrames(20);  // nothing more arrives
    }

    // Counts lines, not occurrences: a line with the text in it adds one however often the text
    // appears.
    size_t DebugLines(std::string_view part) const {
        size_t count = 0;
        for (const auto& line : log->Texts(LogLevel::Debug)) count += line.find(part) != std::string::npos;
        return count;
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<test::RecordingAnalytics> analytics = std::make_shared<test::RecordingAnalytics>();
    test::TestHttpServer delivery;
    test::TestHttpServer staticHost;
    std::shared_ptr<UrlLoader> loader;
    // The two lists are declared after the loader and so destroyed before it. TearDown's Dispose
    // must come first, or a late signal would write into a list that is gone.
    std::vector<std::string> errors;
    std::vector<std::shared_ptr<ContentDownload>> completions;
};

TEST_F(UrlLoaderServersTest, AFailingDeliveryHostMovesToTheStaticHostAfterFourDownloads) {
    delivery.Script("/bundles/a.unity3d", test::ScriptedReply::WithStatus(503));
    staticHost.Script("/bundles/a.unity3d", test::ScriptedReply::Ok("bundle bytes"));
    auto url = delivery.Url("/bundles/a.unity3d");
    StartLoader(url);

    // One first try and three retries, which is why three "Retry loading" lines are expected
    // below.
    EXPECT_EQ(4u, delivery.RequestCount());
    EXPECT_EQ(1u, staticHost.RequestCount());
    // The owner hears one error per host, after its last try, not one per failed try. The text
    // ends with a space, unlike the analytics text below.
    EXPECT_EQ(std::vector<std::string>{"[UrlLoader] '" + url + "' -> 503 Service Unavailable "}, errors);
    ASSERT_EQ(1u, completions.size());
    EXPECT_EQ("bundle bytes", completions[0]->Text());
    // The loader's URL changes with the move, so the test keeps the original in its own variable
    // for the log checks.
    EXPECT_EQ(staticHost.Url("/bundles/a.unity3d"), loader->Url());
    EXPECT_EQ(3u, DebugLines("[UrlLoader] Retry loading: " + url));
    EXPECT_EQ(1u, DebugLines("UrlLoader: Failed loading bundle from CDN. Url: " + url));
    EXPECT_EQ(std::vector<std::string>{"UrlLoader: Failed loading bundle from CDN. Url: " + url +
                                       " | Error: 503 Service Unavailable"},
              analytics->Errors);
    EXPECT_EQ(1u, DebugLines("[UrlLoader] Loading completed: " + staticHost.Url("/bundles/a.unity3d")));
}

TEST_F(UrlLoaderServersTest, WhenBothHostsFailTheOwnerGetsTheFailedDownloadOnce) {
    delivery.Script("/a.png", test::ScriptedReply::WithStatus(500));
    staticHost.Script("/a.png", test::ScriptedReply::WithStatus(404));
    StartLoader(delivery.Url("/a.png"));

    EXPECT_EQ(4u, delivery.RequestCount());
    EXPECT_EQ(4u, staticHost.RequestCount());
    // One for each host, after four tries on each.
    EXPECT_EQ(2u, errors.size());
    ASSERT_EQ(1u, completions.size());
    // A failure comes through the same completion signal as a success, so an owner has to ask
    // Failed() before using the bytes.
    EXPECT_TRUE(completions[0]->Failed());
    EXPECT_TRUE(completions[0]->Bytes().empty());
    ASSERT_EQ(2u, analytics->Errors.size());
    // The failure on the static host has a wording of its own, compared letter for letter. The
    // first entry is the one for the delivery host.
    EXPECT_EQ("UrlLoader: Failed loading bundle from CV sever. Url: " + staticHost.Url("/a.png") + " | Error: 404 Not Found",
              analytics->Errors[1]);
}

TEST_F(UrlLoaderServersTest, ADownloadWhoseProgressMovesIsNeverTimedOut) {
    // Forty pieces 25 ms apart: far longer than the time-out in frame time, but never
    // without progress for that long.
    test::ScriptedReply slow = test::ScriptedReply::Ok(std::string(40 * 1024, 'x'));
    // Forty pieces with 25 ms between them take about a second in all.
    slow.Chunks = 40;
    slow.ChunkDelayMs = 25;
    slow.ContentType = "application/octet-stream";
    staticHost.Script("/big.bin", slow);
    auto started = std::chrono::steady_clock::now();
    StartLoader(staticHost.Url("/big.bin"));
    // Checks the test itself: had the server sent everything at once, the absence of a time-out
    // would prove nothing.
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));

    // A time-out would have started another try and raised this count.
    EXPECT_EQ(1u, staticHost.RequestCount());
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(1u, completions.size());
    EXPECT_EQ(40u * 1024u, completions[0]->Bytes().size());
    EXPECT_EQ(0u, DebugLines("Request timeout"));
}

TEST_F(UrlLoaderServersTest, AFinalTimeOutFallsBackOrCompletesLikeAFinalError) {
    test::ScriptedReply held;
    // The server takes the request but does not answer until ReleaseHeld, so the loader sees no
    // progress at all.
    held.Hold = true;
    delivery.Script("/m.unity3d", held);
    staticHost.Script("/m.unity3d", held);
    StartLoader(delivery.Url("/m.unity3d"));

    EXPECT_EQ(4u, delivery.RequestCount());
    EXPECT_EQ(4u, staticHost.RequestCount());
    // Three of the four time-outs on each host lead to a quiet retry; only the last is signalled.
    // The outer parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ((std::vector<std::string>{"[UrlLoader] Request timeout: " + delivery.Url("/m.unity3d"),
                                        "[UrlLoader] Request timeout: " + staticHost.Url("/m.unity3d")}),
              errors);
    ASSERT_EQ(1u, completions.size());
    EXPECT_TRUE(completions[0]->Failed());
    // Lets the waiting requests go before the servers are destroyed.
    delivery.ReleaseHeld();
    staticHost.ReleaseHeld();
}

TEST_F(UrlLoaderServersTest, StopAndDisposeEndEverySignalAndANullUrlIsNotStarted) {
    staticHost.Script("/x.txt", test::ScriptedReply::Ok("x"));
    // Created by hand because StartLoader would wait for a completion that must not come.
    loader = UrlLoader::Create(staticHost.Url("/x.txt"));
    loader->OnComplete().Add([this](std::shared_ptr<ContentDownload> download) { completions.push_back(download); });
    loader->Start();
    // No frame has run since Start, so the download is still under way. TearDown disposes this
    // loader a second time, which must be harmless.
    loader->Dispose();
    test::RunFrames(30);
    EXPECT_TRUE(completions.empty());

    // Creating a loader without a URL is allowed; it is Start that refuses and logs.
    auto empty = UrlLoader::Create(std::nullopt);
    empty->Start();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "without a URL"));
}

// The web-request loader: the same tries and host fall-back, the finished request in its
// completion, no cache whatever it is asked, and no line when a try starts.
TEST_F(UrlLoaderServersTest, TheWebRequestLoaderMovesHostsAlikeAndNeverCaches) {
    delivery.Script("/games/7.unity3d", test::ScriptedReply::WithStatus(503));
    staticHost.Script("/games/7.unity3d", test::ScriptedReply::Ok("game bytes"));
    const auto url = delivery.Url("/games/7.unity3d");
    // Two runs of the same URL with caching asked for: a cached second run would send no requests,
    // so the totals below would be half as large.
    for (int run = 0; run < 2; ++run) {
        // Starts again from the delivery URL; the move to the static host in the first run is not
        // remembered for the next loader.
        auto web = UrlLoader2::Create(url, true);
        std::vector<std::shared_ptr<WebDownload>> done;
        web->OnError().Add([this](const std::string& message) { errors.push_back(message); });
        web->OnComplete().Add([&](std::shared_ptr<WebDownload> request) { done.push_back(request); });
        web->Start();
        EXPECT_TRUE(done.empty());
        ASSERT_TRUE(test::RunFramesUntil([&] { return !done.empty(); }));
        EXPECT_EQ("game bytes", done[0]->Text());
        EXPECT_EQ(200, done[0]->StatusCode());
        EXPECT_EQ(staticHost.Url("/games/7.unity3d"), web->Url());
    }
    // Two runs of four failed tries each, followed by one good request per run on the static host.
    EXPECT_EQ(8u, delivery.RequestCount());
    EXPECT_EQ(2u, staticHost.RequestCount());
    EXPECT_EQ(2u, errors.size());
    // Counts cannot be negative, so a sum of zero means neither line was logged.
    EXPECT_EQ(0u, DebugLines("[UrlLoader] Loading: ") + DebugLines("[UrlLoader] Loading from cache"));
    EXPECT_EQ(2u, DebugLines("[UrlLoader] Loading completed: " + staticHost.Url("/games/7.unity3d")));
}

}  // namespace
}  // namespace cv
