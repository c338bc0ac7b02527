// A played table loses its room connection and gets it back through the watchdog, against a
// real room server: the re-join reloads the table only when the room changed meanwhile.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "model/Config.h"
#include "platform/realtime/RoomClient.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/PlatformConsole.h"
#include "platform/realtime/PhotonConnection.h"
#include "platform/realtime/PropertiesCodes.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "service/connection/ConnectionService.h"
#include "service/connection/RoundTripTime.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"
#include "support/RoomdProcess.h"
#include "support/TestEvents.h"

using namespace cv;
using Notice = Model::ConnectionNotification;

// Both clients run on this test's own loop: the pump handed to each poll moves the model and the
// second member forward together. The two losses differ in one thing, whether the room's time
// stamp changed while the client was away. That decides between ReconnectedLite with no reload and
// Reconnected with one.
TEST(ReconnectTest, ALostConnectionIsMadeAgainAndReloadsOnlyAChangedTable) {
    cv::test::RoomdProcess server(1000);
    PlatformConsole::SetEnabled(false);
    Config& config = Config::Instance();
    config.SetLog(std::make_shared<cv::test::CapturingLogger>());
    config.SetPhotonAddress(server.Address());
    config.SetPhotonAppId("app");
    config.SetServerInstallation("test");
    config.SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
    PhotonConnection::PeerTimeoutMilliseconds = 1000;

    Model& model = Model::Instance();
    model.SetMode(ModelMode::Game);
    model.SetContentId(42);
    model.CurrentPlayer()->SetId(11);
    model.CurrentPlayer()->SetDisplayName("Anna");
    int reloads = 0;
    // Counting stands in for a real reload, so the two kinds of re-join can be told apart: the
    // count is 0 after the first loss and 1 after the second.
    model.ConnectionWatchdog()->SetReloadAction([&] { ++reloads; });
    model.ConnectionWatchdog()->SetSessionRequests(nullptr, nullptr);
    auto notices = std::make_shared<cv::test::RecordingProcessor>();
    EventManager::Instance().Subscribe(notices, "GameConnection.State.Notification");
    // Gives the newest notice, or an empty optional before the first one. An empty optional never
    // equals a Notice, so a poll may start before anything has been received.
    auto last = [&] {
        auto received = notices->Received();
        return received.empty() ? std::optional<Notice>()
                                : std::dynamic_pointer_cast<EventOf<Notice>>(received.back())->Args();
    };

    // A second member keeps the room alive while this client is away.
    RoomClient peer(server.Address(), "app", "1.0");
    peer.SetAutoJoinLobby(true);
    peer.ConnectToRegionMaster("eu");
    auto pump = [&] {
        model.Update();
        peer.Service();
    };
    // The peer has to reach the lobby before it asks for the room, so the join waits here for that
    // state.
    ASSERT_TRUE(cv::test::PollUntil([&] { return peer.State() == RoomClientState::JoinedLobby; }, pump));
    // The name has to be the one the game client will use, or the two would sit in different
    // rooms. It carries content id 42 and the installation "test"; the last test, with id 43,
    // looks for 43-table-test.
    peer.OpJoinOrCreateRoom("42-table-test");

    model.SetConnection(config.ConnectionFactory()->Create(&model));
    model.Connection()->Start();
    ASSERT_TRUE(cv::test::PollUntil([&] { return last() == Notice::Connected; }, pump));
    // Waiting until the peer itself counts two members proves that both are in one room. Without
    // this, the first loss could come before the peer is there to hold the room open.
    ASSERT_TRUE(cv::test::PollUntil([&] { return peer.InRoom() && peer.CurrentRoom()->Members.size() == 2; }, pump));
    model.Connection()->Notify(30, RoomTable{}, true, false);  // a state change: the room is stamped

    // Lost and back, nothing changed.
    const auto first = model.Connection();
    model.Disconnect();
    ASSERT_TRUE(cv::test::PollUntil([&] { return last() == Notice::ReconnectedLite; }, pump));
    // The re-join replaces the connection object instead of reviving it, so a pointer taken before
    // the loss stays Disconnected. Callers have to ask the model for the current connection again.
    EXPECT_NE(model.Connection(), first);
    EXPECT_EQ(first->State(), ConnectionState::Disconnected);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(model.Connection()->State(), ConnectionState::Joined);

    // Lost again; meanwhile the other member changes the table.
    model.Disconnect();
    // Ticks are 100 ns long, so 10,000,000 of them put the stamp one second ahead of now. That
    // keeps it later than the stamp left by Notify, even if both are made at nearly the same
    // moment.
    peer.SetRoomProperties(RoomTable{{RoomPropertiesCode::RoomStateTimeStamp,
                                      RoundTripTime::FormatUtc(Clock::Instance()->UtcNowTicks() + 10'000'000)}});
    ASSERT_TRUE(cv::test::PollUntil([&] { return last() == Notice::Reconnected; }, pump));
    EXPECT_EQ(reloads, 1);

    // The model, the configuration and the event manager are singletons that outlive the test, so
    // the connection, the subscription and the log are all taken down here.
    model.ConnectionWatchdog()->Terminate();
    EXPECT_EQ(model.Connection(), nullptr);
    EventManager::Instance().Clear();
    config.SetLog(nullptr);
}

// Needs no server and no real waiting: the address cannot be connected to, and a manual clock
// jumps over the time in which the watchdog keeps trying.
TEST(ReconnectTest, AServerThatCannotBeReachedEndsInReconnectFailed) {
    PlatformConsole::SetEnabled(false);
    auto clock = std::make_shared<cv::test::ManualClock>();
    clock->SetTickCount(1'000'000);
    Clock::Install(clock);
    Config& config = Config::Instance();
    config.SetLog(std::make_shared<cv::test::CapturingLogger>());
    config.SetPhotonAddress("127.0.0.1:notaport");
    config.SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
    Model& model = Model::Instance();
    model.SetMode(ModelMode::Game);
    model.SetContentId(42);
    model.ConnectionWatchdog()->SetSessionRequests(nullptr, nullptr);
    auto notices = std::make_shared<cv::test::RecordingProcessor>();
    EventManager::Instance().Subscribe(notices, "GameConnection.State.Notification");

    model.SetConnection(config.ConnectionFactory()->Create(&model));
    // Start is not called here. The connection is already Disconnected when the model first
    // updates, and the watchdog takes over from that state.
    EXPECT_EQ(model.Connection()->State(), ConnectionState::Disconnected);
    model.Update();
    // The two updates see tick counts 1,000,000 and 1,020,000. Together they must give exactly two
    // notices, of which the second is the final failure.
    clock->Advance(20'000);
    model.Update();
    ASSERT_EQ(notices->Count(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<EventOf<Notice>>(notices->Received()[1])->Args(), Notice::ReconnectFailed);
    model.ConnectionWatchdog()->Terminate();
    EventManager::Instance().Clear();
    // The manual clock moves only when told to, so leaving it installed would freeze time for the
    // tests that follow.
    Clock::Install(nullptr);
    config.SetLog(nullptr);
}

TEST(ReconnectTest, ARoomServerThatStopsIsFoundLostAndRejoinedWhenItIsBack) {
    // Held by pointer so that the process can be replaced in the middle of the test. The port is
    // noted as well, because the client keeps the configured address and can find the new process
    // only on the same port.
    auto server = std::make_unique<cv::test::RoomdProcess>(1000);
    const uint16_t port = server->Port();
    PlatformConsole::SetEnabled(false);
    Config& config = Config::Instance();
    config.SetLog(std::make_shared<cv::test::CapturingLogger>());
    config.SetPhotonAddress(server->Address());
    config.SetPhotonAppId("app");
    config.SetServerInstallation("test");
    config.SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
    PhotonConnection::PeerTimeoutMilliseconds = 1000;

    Model& model = Model::Instance();
    model.SetMode(ModelMode::Game);
    model.SetContentId(43);
    model.CurrentPlayer()->SetId(12);
    model.ConnectionWatchdog()->SetReloadAction([] {});
    model.ConnectionWatchdog()->SetSessionRequests(nullptr, nullptr);
    auto notices = std::make_shared<cv::test::RecordingProcessor>();
    EventManager::Instance().Subscribe(notices, "GameConnection.State.Notification");
    // Searches the whole history instead of the newest notice: the watchdog goes on working after
    // a loss, so a later notice could hide the Disconnected one before a poll looks.
    auto seen = [&](Notice wanted) {
        for (const auto& e : notices->Received())
            if (std::dynamic_pointer_cast<EventOf<Notice>>(e)->Args() == wanted) return true;
        return false;
    };
    auto pump = [&] { model.Update(); };

    model.SetConnection(config.ConnectionFactory()->Create(&model));
    model.Connection()->Start();
    ASSERT_TRUE(cv::test::PollUntil([&] { return seen(Notice::Connected); }, pump));

    // The server goes away: the loss is found and reported, and the watchdog keeps trying.
    const auto first = model.Connection();
    server->Stop();
    ASSERT_TRUE(cv::test::PollUntil([&] { return seen(Notice::Disconnected); }, pump));
    // Finding the loss must not already count as giving up; the failure notice would mean that the
    // watchdog had stopped trying before the server came back.
    EXPECT_FALSE(seen(Notice::ReconnectFailed));

    // Back on the same port within the window: the client re-joins its room.
    server = std::make_unique<cv::test::RoomdProcess>(1000, port);
    // Either notice ends the wait, since this test is about getting back into the room and not
    // about whether the table reloads.
    ASSERT_TRUE(cv::test::PollUntil([&] { return seen(Notice::Reconnected) || seen(Notice::ReconnectedLite); }, pump,
                                    15000));
    EXPECT_NE(model.Connection(), first);
    EXPECT_EQ(model.Connection()->State(), ConnectionState::Joined);
    // This log belongs to the second process, so finding the room name in it shows that the client
    // joined on the new server.
    EXPECT_NE(server->Log().find("43-table-test"), std::string::npos);

    model.ConnectionWatchdog()->Terminate();
    EventManager::Instance().Clear();
    config.SetLog(nullptr);
}
