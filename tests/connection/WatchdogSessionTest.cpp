// The watchdog's session requests through the HTTP transport to a local server.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/connection/ConnectionService.h"
#include "service/connection/GameConnection.h"
#include "service/json/JsonConverterService.h"
#include "service/connection/SingleConnection.h"
#include "support/CapturingLogger.h"
#include "support/HttpPump.h"
#include "support/ManualClock.h"
#include "support/TestHttpServer.h"

using namespace cv;

TEST(WatchdogSessionTest, PingsAndClosesTheWebSessionOfAPlayedTable) {
    cv::test::TestHttpServer server;
    auto clock = std::make_shared<cv::test::ManualClock>();
    // The tick count is set once and not moved again, so both updates below see the same time.
    clock->SetTickCount(500'000);
    Clock::Install(clock);
    Config::Instance().SetLog(std::make_shared<cv::test::CapturingLogger>());
    Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
    Config::Instance().SetApiUrl(server.Url("/api/"));
    HttpWebClientFactory::Install();

    Model& model = Model::Instance();
    model.SetMode(ModelMode::Game);
    model.SetContentId(42);
    model.CurrentPlayer()->SetId(11);
    model.SetConnection(GameConnection::Make<SingleConnection>(&model));

    // Rescans the full request list on each call, so the result is a running total of POSTs whose
    // path contains the text, not the number since the last call.
    auto count = [&](const std::string& path) {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.Method == "POST" && r.Path.find(path) != std::string::npos;
        return n;
    };
    model.Update();
    // The request travels through the HTTP transport, so the test has to pump until the server has
    // recorded it.
    ASSERT_TRUE(cv::test::PumpUntil([&] { return count("/users/current/session/ping") == 1; }));
    model.Update();
    // Leaves time for an unwanted second ping to arrive; checking at once could miss one still on
    // its way.
    cv::test::PumpFor(50);
    EXPECT_EQ(count("/users/current/session/ping"), 1);

    model.ConnectionWatchdog()->Terminate();
    ASSERT_TRUE(cv::test::PumpUntil([&] { return count("/users/current/session/close") == 1; }));
    // Terminate also detaches the connection from the model, besides sending the close request.
    EXPECT_EQ(model.Connection(), nullptr);
    // The installed clock is process-wide and would otherwise stay in place for later tests.
    Clock::Install(nullptr);
}
