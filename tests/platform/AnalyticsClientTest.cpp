// The web-analytics client against a local server standing in for the analytics service
// (over http, with a dummy tracking id): what one hit sends, and when nothing is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "platform/analytics/MeasurementProtocolClient.h"
#include "platform/http/HttpClient.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/TestHttpServer.h"

namespace cv {
namespace {

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Install(log); }
    void TearDown() override { Log::Install(nullptr); }

    AnalyticsClientSettings Settings() const {
        AnalyticsClientSettings settings;
        settings.TrackingId = "UA-00000000-0";
        settings.ClientId = "6553F10000abcdef1234ABCD";
        settings.AppName = "corvana";
        settings.AppVersion = "1.2.0";
        settings.UseHttps = false;
        settings.Host = "127.0.0.1:" + std::to_string(server.Port());
        return settings;
    }
    static AnalyticsHit Voice() {
        AnalyticsHit hit{"event", {}};
        hit.Add("ec", "Game");
        hit.Add("ea", "Voice");
        hit.Add("el", "Chess & Go: 2=1+1");
        hit.Add("ni", "1");
        return hit;
    }
    bool Delivered(size_t count) {
        return test::PumpUntil([&] { return server.RequestCount() >= count && HttpClient::Instance().PendingCount() == 0; });
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    test::TestHttpServer server;
    MeasurementProtocolClient client;
};

TEST_F(AnalyticsClientTest, AHitIsOneFormPostToCollectWithTheCommonParametersFirst) {
    auto settings = Settings();
    settings.UserId = "player 5";
    client.Initialize(settings);
    ASSERT_FALSE(client.AnalyticsDisabled());
    client.Send(Voice());
    ASSERT_TRUE(Delivered(1));
    const auto request = server.LastRequest();
    EXPECT_EQ("POST", request.Method);
    EXPECT_EQ("/collect", request.Path);
    EXPECT_EQ("application/x-www-form-urlencoded", request.Header("Content-Type").value_or(""));
    EXPECT_EQ("v=1&tid=UA-00000000-0&cid=6553F10000abcdef1234ABCD&uid=player%205&an=corvana&av=1.2.0&t=event"
              "&ec=Game&ea=Voice&el=Chess%20%26%20Go%3A%202%3D1%2B1&ni=1",
              request.Body);
    EXPECT_FALSE(request.HasHeader("Cookie"));
}

// Without a host or a tracking id, or with a host that makes no address, nothing is sent; a
// refused hit is a warning, never an error line that error reports would pick up again.
TEST_F(AnalyticsClientTest, NothingIsSentWithoutHostOrTrackingIdAndARefusedHitOnlyWarns) {
    struct Case {
        const char* Name;
        void (*Change)(AnalyticsClientSettings&);
    };
    const Case cases[] = {
        {"no host", [](AnalyticsClientSettings& s) { s.Host.clear(); }},
        {"no tracking id", [](AnalyticsClientSettings& s) { s.TrackingId.clear(); }},
        {"a host with a space", [](AnalyticsClientSettings& s) { s.Host = "bad host"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto settings = Settings();
        c.Change(settings);
        MeasurementProtocolClient disabled;
        disabled.Initialize(settings);
        EXPECT_TRUE(disabled.AnalyticsDisabled());
        disabled.Send(Voice());
    }
    EXPECT_EQ(0u, HttpClient::Instance().PendingCount());
    EXPECT_EQ(0u, server.RequestCount());

    server.SetDefault(test::ScriptedReply::WithStatus(503));
    client.Initialize(Settings());
    client.Send(Voice());
    ASSERT_TRUE(Delivered(1));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Analytics: a hit was refused with status 503"));
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace cv
