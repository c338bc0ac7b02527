/*
 * Steps a connection watchdog by hand against connections whose states are scripted, and checks
 * what it announces, when it makes a replacement and when it gives up. A test puts a connection
 * into the shared model with Use, calls Update or Reconnect, and then reads the notices, the
 * counters and the connections the factory made. Time comes from a manual clock, so waits of
 * seconds or minutes are exact steps. The model, configuration, event manager and clock are
 * process-wide, so SetUp puts the test's objects into them and TearDown takes them out again.
 */
#include <gtest/gtest.h>

#include <deque>

#include "base/Clock.h"
#include "base/Errors.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "commands/frame/IAction.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/connection/ConnectionService.h"
#include "service/connection/GameConnection.h"
#include "service/connection/GameConnectionFactory.h"
#include "service/connection/SingleConnection.h"
#include "support/CapturingLogger.h"
#include "support/ManualClock.h"
#include "support/TestEvents.h"

using namespace cv;
using Notice = Model::ConnectionNotification;

namespace {

// A connection whose pump walks through scripted states.
class ScriptedConnection : public GameConnection {
public:
    explicit ScriptedConnection(std::deque<ConnectionState> script, bool roomChanged = false)
        : _script(std::move(script)), RoomChanged(roomChanged) {}
    void Start() override { ++Starts; }
    void Stop() override {}
    void Close() override { ++Closes; }
    int32_t GetScoringMasterId() override { return -1; }
    void ClearScoringMaster() override {}
    bool IsRoomStateChanged() override { return RoomChanged; }
    void SyncPlayerProperties() override {}
    void Notify(uint8_t, const RoomTable&, bool, bool) override {}
    // One pump takes one state from the front of the script. Once the script is empty the state
    // stays as it is, so a test may pump more often than it has scripted states.
    void Service() override {
        ++Pumps;
        if (!_script.empty()) {
            SetState(_script.front());
            _script.pop_front();
        }
    }
    int Starts = 0, Closes = 0, Pumps = 0;

private:
    std::deque<ConnectionState> _script;

public:
    bool RoomChanged;
};

class ScriptedFactory : public GameConnectionFactory {
public:
    // Copied into each new connection, so it is not used up by Create. With this default a
    // replacement is lost again at its first pump, which keeps a retry going until a test scripts
    // Joined.
    std::deque<ConnectionState> NextScript{ConnectionState::Disconnected};
    bool NextRoomChanged = false;
    bool Fails = false;
    std::vector<std::shared_ptr<ScriptedConnection>> Made;
    std::shared_ptr<GameConnection> Create(Model*) override {
        // Thrown before Made is filled, so Made counts just the connections that were really
        // handed out.
        if (Fails) throw InvalidOperationException("the room service is not reachable");
        auto c = GameConnection::Make<ScriptedConnection>(NextScript, NextRoomChanged);
        Made.push_back(c);
        return c;
    }
};

class ConnectionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One million milliseconds is already beyond the 180,000 between two session pings, so the
        // first Update of a signed-in player in a game mode pings at once.
        clock->SetTickCount(1'000'000);
        Clock::Install(clock);
        Config::Instance().SetLog(logger);
        Config::Instance().SetConnectionFactory(factory);
        EventManager::Instance().Subscribe(notices, "GameConnection.State.Notification");
        model.SetMode(ModelMode::Game);
        model.CurrentPlayer()->SetId(11);
        // The callbacks just count, so a test can see that the watchdog asked for a reload or a
        // web request without one taking place.
        watchdog.SetReloadAction([this] { ++reloads; });
        watchdog.SetSessionRequests([this] { ++pings; }, [this] { ++closes; });
    }
    void TearDown() override {
        model.SetConnection(nullptr);
        EventManager::Instance().Clear();
        Config::Instance().ResetForTests();
        Clock::Install(nullptr);
    }
    // The initial state is set before the model gets the connection, so the watchdog first meets
    // it in that state and sees the scripted ones as changes.
    std::shared_ptr<ScriptedConnection> Use(std::deque<ConnectionState> script, ConnectionState initial) {
        auto c = GameConnection::Make<ScriptedConnection>(std::move(script));
        c->SetState(initial);
        model.SetConnection(c);
        return c;
    }
    // Returns what was received since the recorder was made, not just the news of the last step,
    // so tests compare the full list or look at back(). The recorder listens to a single event
    // name, which is why the cast is used without a check.
    std::vector<Notice> Notices() {
        std::vector<Notice> out;
        for (const auto& e : notices->Received())
            out.push_back(std::dynamic_pointer_cast<EventOf<Notice>>(e)->Args());
        return out;
    }

    std::shared_ptr<cv::test::ManualClock> clock = std::make_shared<cv::test::ManualClock>();
    std::shared_ptr<cv::test::CapturingLogger> logger = std::make_shared<cv::test::CapturingLogger>();
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<cv::test::RecordingProcessor> notices = std::make_shared<cv::test::RecordingProcessor>();
    Model& model = Model::Instance();
    // Must stay declared after model, because its initializer takes the address through that
    // reference.
    Net::ConnectionService watchdog{&model};
    int reloads = 0, pings = 0, closes = 0;
};

}  // namespace

// The script is empty after the first pump, so the second and third Update find the connection
// still joined. One notice from three steps shows that the change is announced and not the state,
// while the pump count shows one Service call for each Update.
TEST_F(ConnectionServiceTest, TheFirstJoinIsAnnouncedOnce) {
    auto c = Use({ConnectionState::Joined}, ConnectionState::Joining);
    watchdog.Update();
    watchdog.Update();
    watchdog.Update();
    EXPECT_EQ(Notices(), std::vector<Notice>{Notice::Connected});
    EXPECT_EQ(c->Pumps, 3);
}

// The loss is found at time 0. At 19,999 ms a retry is still made, at 20,000 ms the watchdog gives
// up, and from then on it stays quiet until Reconnect is called.
TEST_F(ConnectionServiceTest, ALossIsRetriedForTwentySecondsThenGivenUp) {
    Use({ConnectionState::Disconnected}, ConnectionState::Joined);
    watchdog.Update();
    EXPECT_EQ(Notices(), std::vector<Notice>{Notice::Disconnected});
    ASSERT_EQ(factory->Made.size(), 1u);
    EXPECT_EQ(model.Connection(), factory->Made[0]);
    EXPECT_EQ(factory->Made[0]->Starts, 1);
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "RecreateConnection "));

    clock->Advance(19'999);
    watchdog.Update();  // still within the time: another new connection
    EXPECT_EQ(factory->Made.size(), 2u);
    // The replaced connection has to be closed when its successor takes over, or it would stay
    // open beside the new one.
    EXPECT_EQ(factory->Made[0]->Closes, 1);
    clock->Advance(1);
    watchdog.Update();
    EXPECT_EQ(Notices(), (std::vector<Notice>{Notice::Disconnected, Notice::ReconnectFailed}));
    EXPECT_TRUE(watchdog.ReconnectTimedOut());
    // Further steps after the time-out neither make connections nor repeat the ReconnectFailed
    // notice.
    watchdog.Update();
    watchdog.Update();
    EXPECT_EQ(factory->Made.size(), 2u);
    EXPECT_EQ(Notices().size(), 2u);

    // A manual retry starts over.
    watchdog.Reconnect();
    // Reconnect acts within the call, with no Update in between: it announces the loss anew, makes
    // the third connection and clears the time-out.
    EXPECT_EQ(Notices().back(), Notice::Disconnected);
    EXPECT_EQ(factory->Made.size(), 3u);
    EXPECT_FALSE(watchdog.ReconnectTimedOut());
}

// The start lies 5,000 ms below the largest 31-bit tick, so after 10,000 ms the tick is a smaller
// number than at the loss. The elapsed time must still come out as 10,000, which is within the
// limit, and after the next 10,000 as 20,000, which reaches it.
TEST_F(ConnectionServiceTest, TheReconnectTimerWorksAcrossTheTickWrap) {
    clock->SetTickCount(0x7FFFFFFFu - 5'000);
    Use({ConnectionState::Disconnected}, ConnectionState::Joined);
    watchdog.Update();
    clock->Advance(10'000);  // the 31-bit tick wrapped
    watchdog.Update();
    EXPECT_EQ(factory->Made.size(), 2u);
    EXPECT_FALSE(watchdog.ReconnectTimedOut());
    clock->Advance(10'000);
    watchdog.Update();
    EXPECT_TRUE(watchdog.ReconnectTimedOut());
}

TEST_F(ConnectionServiceTest, ARejoinReloadsOnlyWhenTheRoomChanged) {
    for (bool changed : {true, false}) {
        reloads = 0;
        factory->NextScript = {ConnectionState::Joined};
        factory->NextRoomChanged = changed;
        Use({ConnectionState::Disconnected}, ConnectionState::Joined);
        watchdog.Update();  // loss: a new connection that joins on its next pump
        watchdog.Update();
        const auto got = Notices();
        EXPECT_EQ(got.back(), changed ? Notice::Reconnected : Notice::ReconnectedLite);
        EXPECT_EQ(reloads, changed ? 1 : 0);
        EXPECT_FALSE(watchdog.HandlingDisconnect());
        // Both passes share one fixture, so the second needs an empty recorder. Clear drops the
        // old subscription, and the new recorder has to be subscribed after it.
        notices = std::make_shared<cv::test::RecordingProcessor>();
        EventManager::Instance().Clear();
        EventManager::Instance().Subscribe(notices, "GameConnection.State.Notification");
    }
}

TEST_F(ConnectionServiceTest, ALossClearsTheMasterFlagOnlyWhenAnotherPlayerIsOnline) {
    model.CurrentPlayer()->SetIsMaster(true);
    Use({ConnectionState::Disconnected}, ConnectionState::Joined);
    watchdog.Update();
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());  // alone at the table

    model.JoinNetworkPlayer(22, "Ben", 2, "", ClientPlatformType::Standalone, false, 0);
    model.CurrentPlayer()->SetIsMaster(true);
    // Pumped by hand, the replacement takes its scripted Disconnected, so the manual retry meets a
    // lost connection and runs the handling of a loss again, this time with another player online.
    model.Connection()->Service();  // the new connection is lost as well
    watchdog.Reconnect();
    EXPECT_FALSE(model.CurrentPlayer()->IsMaster());
}

// Two separate guards are checked. A joined connection is not replaced on request, and in Preview
// mode Update neither pumps a lost connection nor pings, although a ping would be due by the
// clock.
TEST_F(ConnectionServiceTest, ReconnectWhileJoinedAndOutsideTheGameModesDoesNothing) {
    auto c = Use({}, ConnectionState::Joined);
    watchdog.Reconnect();
    EXPECT_TRUE(factory->Made.empty());
    model.SetMode(ModelMode::Preview);
    c->SetState(ConnectionState::Disconnected);
    watchdog.Update();
    EXPECT_EQ(c->Pumps, 0);
    EXPECT_EQ(pings, 0);
    EXPECT_TRUE(Notices().empty());
}

// The interval must be exceeded, not just reached: 180,000 ms after the first ping nothing is
// sent, one millisecond later the second ping goes out.
TEST_F(ConnectionServiceTest, SessionPingsAreAtLeastThreeMinutesApart) {
    Use({}, ConnectionState::Joined);
    watchdog.Update();
    EXPECT_EQ(pings, 1);  // the tick is already past three minutes
    clock->Advance(180'000);
    watchdog.Update();
    EXPECT_EQ(pings, 1);
    clock->Advance(1);
    watchdog.Update();
    EXPECT_EQ(pings, 2);

    // A signed-out player sends none, but the time of the decision still moves.
    model.CurrentPlayer()->SetId(0);
    clock->Advance(180'001);
    watchdog.Update();
    model.CurrentPlayer()->SetId(11);
    // The signed-out step moved the time of the last decision, so just 100,000 ms have passed
    // here. Had it not moved, 280,001 ms would have passed and a third ping would be sent.
    clock->Advance(100'000);
    watchdog.Update();
    EXPECT_EQ(pings, 2);
}

TEST_F(ConnectionServiceTest, DisconnectForcesALossAndTerminateClosesWhatIsOpen) {
    auto c = Use({}, ConnectionState::Joined);
    // Disconnect changes the state but leaves the connection open and in the model. Terminate is
    // what closes it and takes it out.
    watchdog.Disconnect();
    EXPECT_EQ(c->State(), ConnectionState::Disconnected);

    model.SetMode(ModelMode::Setup);
    watchdog.Terminate();
    EXPECT_EQ(closes, 0);  // no web session outside the game modes
    EXPECT_EQ(c->Closes, 1);
    EXPECT_EQ(model.Connection(), nullptr);
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, ">>>>>>> About to close Connection..."));

    model.SetMode(ModelMode::Game);
    // Terminate left the model without a connection, so the second case needs a new one.
    Use({}, ConnectionState::Joined);
    watchdog.Terminate();
    EXPECT_EQ(closes, 1);
}

TEST_F(ConnectionServiceTest, AFailingFactoryIsLoggedAndRetriedOnTheNextStep) {
    factory->Fails = true;
    Use({ConnectionState::Disconnected}, ConnectionState::Joined);
    watchdog.Update();
    EXPECT_TRUE(logger->Contains(LogLevel::Error, "could not be made again"));
    factory->Fails = false;
    // The clock has not moved and the lost connection is still in the model, so this step shows
    // that a failed attempt neither ends the retrying nor delays it.
    watchdog.Update();
    EXPECT_EQ(factory->Made.size(), 1u);
}

TEST_F(ConnectionServiceTest, WithoutAFactoryTheLoopBackReplacesTheLostConnection) {
    Config::Instance().SetConnectionFactory(nullptr);
    auto lost = Use({ConnectionState::Disconnected}, ConnectionState::Joined);
    watchdog.Update();
    EXPECT_NE(model.Connection(), lost);
    // With no factory set, the watchdog falls back to a SingleConnection, which is no failure and
    // so must not log the error.
    EXPECT_NE(std::dynamic_pointer_cast<SingleConnection>(model.Connection()), nullptr);
    EXPECT_FALSE(logger->Contains(LogLevel::Error, "could not be made again"));
}

TEST_F(ConnectionServiceTest, TheModelsStepRunsTheWatchdog) {
    // From here the model's own watchdog does the work through Model::Update, and the one of the
    // fixture is not stepped.
    ASSERT_NE(model.ConnectionWatchdog(), nullptr);
    Use({ConnectionState::Joined}, ConnectionState::Joining);
    model.Update();
    EXPECT_EQ(Notices(), std::vector<Notice>{Notice::Connected});
    model.Disconnect();
    model.Update();
    EXPECT_EQ(Notices().back(), Notice::Disconnected);
    EXPECT_EQ(factory->Made.size(), 1u);
}

TEST_F(ConnectionServiceTest, TheModelsOwnWatchdogReloadsTheLastLoadIntoAChangedRoom) {
    // A load action with an empty Execute lets the recorded load run twice without any table data.
    struct NoContent : IAction {
        ActionType Type() const override { return ActionType::LoadTable; }
        void Execute() override {}
    };
    Use({ConnectionState::Disconnected}, ConnectionState::Joined);
    model.LoadModel(ModelMode::Game, 42, std::make_shared<NoContent>());
    // Set before the first Update, because the replacement copies its script and its room flag
    // when it is made.
    factory->NextScript = {ConnectionState::Joined};
    factory->NextRoomChanged = true;
    model.Update();  // the loss is found and the connection re-made
    // Emptied between the steps, so that the reload line can come from the second Update alone and
    // not from the load above.
    logger->Clear();
    model.Update();  // joined again, into a room that changed meanwhile
    EXPECT_EQ(Notices().back(), Notice::Reconnected);
    // The recorded load of the table runs again.
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Model->Reload: Game:42"));
}
