/*
 * Checks the state handling that game connections inherit, through a subclass without any
 * networking, and the text form of UTC time stamps. SetState logs a change and queues an event
 * that reaches the recorder when ProcessQueue runs, while RaiseStateChanged delivers at once.
 * Recorder and logger keep counting through a test, so later expectations include the earlier
 * events.
 */
#include <gtest/gtest.h>

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "service/connection/GameConnection.h"
#include "service/connection/RoundTripTime.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

using namespace cv;

namespace {

class TestConnection : public GameConnection {
public:
    int Closed = 0;
    // Sets the state while the object is still being built, before Make has returned the shared
    // pointer that the queued event must carry.
    explicit TestConnection(ConnectionState initial) { SetState(initial); }
    void Start() override { RaiseStateChanged(); }
    void Stop() override {}
    void Close() override { ++Closed; }
    int32_t GetScoringMasterId() override { return -1; }
    void ClearScoringMaster() override {}
    bool IsRoomStateChanged() override { return false; }
    void SyncPlayerProperties() override {}
    void Notify(uint8_t, const RoomTable&, bool, bool) override {}
    void Service() override {}
};

class GameConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(logger);
        EventManager::Instance().Subscribe(recorder, "GameConnection.State.Changed");
    }
    void TearDown() override {
        EventManager::Instance().Clear();
        Config::Instance().SetLog(nullptr);
    }
    std::shared_ptr<cv::test::CapturingLogger> logger = std::make_shared<cv::test::CapturingLogger>();
    std::shared_ptr<cv::test::RecordingProcessor> recorder = std::make_shared<cv::test::RecordingProcessor>();
};

}  // namespace

TEST_F(GameConnectionTest, EveryChangeIsLoggedAndQueuedOnceAndARepeatDoesNothing) {
    auto c = GameConnection::Make<TestConnection>(ConnectionState::Joined);
    EXPECT_EQ(recorder->Count(), 0u);  // queued, not raised
    EventManager::Instance().ProcessQueue();
    ASSERT_EQ(recorder->Count(), 1u);
    auto e = std::dynamic_pointer_cast<EventOf<std::shared_ptr<GameConnection>>>(recorder->Received()[0]);
    ASSERT_NE(e, nullptr);
    // The event has to hold the very pointer that Make returned, even though the state changed
    // inside the constructor.
    EXPECT_EQ(e->Args(), c);
    EXPECT_EQ(logger->Texts(LogLevel::Debug), std::vector<std::string>{"Game connection state: Joined"});

    c->SetState(ConnectionState::Joined);
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(logger->Texts(LogLevel::Debug).size(), 1u);

    // Two changes before one ProcessQueue stay two events and are not merged: one from before plus
    // two makes three.
    c->SetState(ConnectionState::Disconnected);
    c->SetState(ConnectionState::Connecting);
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(recorder->Count(), 3u);
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, "Game connection state: Disconnected"));
}

TEST_F(GameConnectionTest, AnUntouchedConnectionAnnouncesNothingAndDisposeCloses) {
    // A new connection already is Uninitialized, so setting that state counts as a repeat and
    // queues nothing.
    auto c = GameConnection::Make<TestConnection>(ConnectionState::Uninitialized);
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(recorder->Count(), 0u);
    EXPECT_EQ(c->State(), ConnectionState::Uninitialized);
    EXPECT_FALSE(c->PlayerNetworkId().has_value());
    c->Start();  // raised at once
    EXPECT_EQ(recorder->Count(), 1u);
    c->Dispose();
    EXPECT_EQ(c->Closed, 1);
}

TEST(RoundTripTimeTest, FormatsAndParsesTheRoundTripPattern) {
    // 2024-05-01T10:20:30.1234567Z
    const int64_t ticks = 638'501'556'301'234'567LL;
    // A tick is 100 nanoseconds counted from the start of year 1, so the last seven digits of the
    // number, 1234567, are the seven decimals of the second.
    EXPECT_EQ(RoundTripTime::FormatUtc(ticks), "2024-05-01T10:20:30.1234567Z");
    EXPECT_EQ(RoundTripTime::Parse("2024-05-01T10:20:30.1234567Z"), ticks);
    // 12:20:30 at two hours ahead of UTC is 10:20:30 UTC, so the offset is subtracted and the
    // ticks are the same.
    EXPECT_EQ(RoundTripTime::Parse("2024-05-01T12:20:30.1234567+02:00"), ticks);
    EXPECT_EQ(RoundTripTime::FormatUtc(0), "0001-01-01T00:00:00.0000000Z");
    // Zero ticks is a valid time, so a failed parse is reported as an empty optional and never as
    // 0.
    EXPECT_EQ(RoundTripTime::Parse(RoundTripTime::FormatUtc(0)), 0);
    // Each text breaks one rule: empty, no time of day, month 13, 29 February outside a leap year,
    // three decimals instead of seven, an unknown zone letter, and a letter in the year.
    for (const char* bad : {"", "2024-05-01", "2024-13-01T10:20:30.1234567Z", "2023-02-29T10:20:30.1234567Z",
                            "2024-05-01T10:20:30.123Z", "2024-05-01T10:20:30.1234567Q", "x024-05-01T10:20:30.1234567Z"})
        EXPECT_FALSE(RoundTripTime::Parse(bad).has_value()) << bad;
    EXPECT_EQ(RoundTripTime::Parse("2024-02-29T00:00:00.0000000Z").has_value(), true);
}
