/*
 * Checks the connection used for play without a server: it is joined from creation, hands messages
 * straight to the registered notification handlers and makes the current player the master.
 * Handler registration, events, log and model are process-wide singletons or statics, so the
 * fixture sets them up before a test and clears the event manager and the log after it. State
 * events wait in a queue until ProcessQueue runs, except the one from Stop.
 */
#include <gtest/gtest.h>

#include "commands/frame/NotificationHandlers.h"
#include "model/Config.h"
#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/connection/GameConnectionFactory.h"
#include "service/connection/SingleConnection.h"
#include "support/CapturingLogger.h"
#include "support/TestEvents.h"

using namespace cv;

namespace {

// Records the sender of a handled message and the int32 under key 10. A table without that key
// records -1, and a null table adds a sender but no value, so the two lists can differ in length.
class CountingHandler : public INotificationHandler {
public:
    explicit CountingHandler(uint8_t code) : _code(code) {}
    uint8_t Notification() const override { return _code; }
    void Handle(Model*, const std::shared_ptr<Player>& sender, const RoomTable* data) override {
        Senders.push_back(sender);
        if (data) Values.push_back(data->TryGet<int32_t>(uint8_t{10}).value_or(-1));
    }
    std::vector<std::shared_ptr<Player>> Senders;
    std::vector<int32_t> Values;

private:
    uint8_t _code;
};

class SingleConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Instance().SetLog(logger);
        NotificationHandlers::AddDefaultHandler(handler);
        EventManager::Instance().Subscribe(events, "GameConnection.State.Changed");
        model.CurrentPlayer()->SetId(11);
        model.CurrentPlayer()->SetDisplayName("Anna");
    }
    void TearDown() override {
        EventManager::Instance().Clear();
        Config::Instance().SetLog(nullptr);
    }
    std::shared_ptr<cv::test::CapturingLogger> logger = std::make_shared<cv::test::CapturingLogger>();
    std::shared_ptr<CountingHandler> handler = std::make_shared<CountingHandler>(5);
    std::shared_ptr<cv::test::RecordingProcessor> events = std::make_shared<cv::test::RecordingProcessor>();
    Model& model = Model::Instance();
};

}  // namespace

TEST_F(SingleConnectionTest, IsJoinedAtOnceAndAnnouncesItOnce) {
    auto c = GameConnectionFactory().Create(&model);
    ASSERT_NE(std::dynamic_pointer_cast<SingleConnection>(c), nullptr);
    EXPECT_EQ(c->State(), ConnectionState::Joined);
    // Creation has already queued the state event, but the subscriber sees nothing before
    // ProcessQueue.
    EXPECT_EQ(events->Count(), 0u);
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(events->Count(), 1u);
    // Setting the state it already has queues no event and, as the log count below shows, writes
    // no second debug line.
    c->SetState(ConnectionState::Joined);
    EventManager::Instance().ProcessQueue();
    EXPECT_EQ(events->Count(), 1u);
    EXPECT_EQ(logger->Texts(LogLevel::Debug).size(), 1u);
    c->Stop();  // dispatched at once
    EXPECT_EQ(events->Count(), 2u);
    EXPECT_FALSE(c->IsRoomStateChanged());
    EXPECT_FALSE(c->PlayerNetworkId().has_value());
    EXPECT_THROW(GameConnection::Make<SingleConnection>(nullptr), ArgumentNullException);
}

TEST_F(SingleConnectionTest, OnlyMessagesToAllAreHandledInsideNotify) {
    auto c = GameConnectionFactory().Create(&model);
    // The last flag decides: with false the message is dropped even though the flag before it is
    // true, and the next call shows the reverse pair being handled.
    c->Notify(5, RoomTable{{uint8_t{10}, int32_t{1}}}, true, false);
    EXPECT_TRUE(handler->Values.empty());
    c->Notify(5, RoomTable{{uint8_t{10}, int32_t{2}}}, false, true);
    // No queue is pumped between Notify and this check, so the handler ran inside the call.
    ASSERT_EQ(handler->Values, std::vector<int32_t>{2});
    EXPECT_EQ(handler->Senders[0], model.CurrentPlayer());
    c->Notify(6, RoomTable{}, true, true);  // no handler: nothing
    EXPECT_EQ(handler->Values.size(), 1u);
}

TEST_F(SingleConnectionTest, StartMakesTheCurrentPlayerAnOnlineMasterListedOnce) {
    auto c = GameConnectionFactory().Create(&model);
    c->Start();
    // A repeated Start must not add the player to the model's list again.
    c->Start();
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());
    EXPECT_EQ(model.CurrentPlayer()->Status(), PlayerStatus::Online);
    int listed = 0;
    for (const auto& p : model.Players()) listed += p->Id() == 11;
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(c->GetScoringMasterId(), 11);
}

TEST_F(SingleConnectionTest, AfterCloseNothingIsHandledAndNoScoringMaster) {
    auto c = GameConnectionFactory().Create(&model);
    c->Dispose();
    EXPECT_TRUE(logger->Contains(LogLevel::Debug, ">>>>>>> Single connection. Close."));
    EXPECT_EQ(c->GetScoringMasterId(), -1);
    // An empty table would have recorded -1, so an empty Values list proves that the handler was
    // not called.
    c->Notify(5, RoomTable{}, true, true);
    EXPECT_TRUE(handler->Values.empty());
    // Closing may have raised events of its own, so only the difference made by Start is compared.
    const size_t before = events->Count();
    c->Start();  // only announces
    EXPECT_EQ(events->Count(), before + 1);
}
