/*
 * Tests how room messages travel: parameter tables are encoded and decoded, read through typed
 * checks, and dispatched to handlers by message code. Other tests cover loop-back through a local
 * connection, the checks on who sent a message, and the gate that decides whether party state is
 * collected. The tests work on the Model singleton, and the environment's logger captures what the
 * code under test writes, so dropped and failed messages are checked by their log text. A small
 * counting handler stands in for real ones and can be made to fail through the table it receives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/frame/NotificationCode.h"
#include "commands/frame/NotificationHandlers.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "platform/realtime/RoomEncoding.h"
#include "service/connection/GameConnection.h"
#include "service/connection/SingleConnection.h"

namespace cv {
namespace {

// Counts the messages of one code; throws on the ones carrying key 99.
class CountingHandler : public INotificationHandler {
public:
    explicit CountingHandler(uint8_t code) : _code(code) {}
    uint8_t Notification() const override { return _code; }
    void Handle(Model*, const std::shared_ptr<Player>& sender, const RoomTable* data) override {
        // Counted before anything can throw, so a message whose handling fails still shows up in
        // the total.
        ++Calls;
        LastSender = sender;
        NotificationParameters p(static_cast<NotificationCode>(_code), data);
        // Key 98 is in none of the tables sent here, so this required read is what raises the
        // error.
        if (p.Has(99)) p.Required<std::string>(98);
    }
    int Calls = 0;
    std::shared_ptr<Player> LastSender;

private:
    uint8_t _code;
};

class RoomMessageFrameTest : public ::testing::Test {
protected:
    // Declared before the model reference because members are initialised in declaration order, so
    // the environment exists before the singleton is first fetched.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
};

TEST_F(RoomMessageFrameTest, EveryValueFormSurvivesTheRoomEncoding) {
    // One entry for each value form, with edge values among them: negative numbers, the largest
    // byte, a tiny float, multi-byte UTF-8 text, and null next to an empty string. The comparison
    // below is exact, so any rounding or change of type fails the test.
    const RoomTable table{
        {ParameterCode::Element, RoomValue(int32_t{-12})},
        {ParameterCode::GameElementId, RoomValue(std::vector<int32_t>{3, -4, 5})},
        {ParameterCode::Position, RoomValue(std::vector<float>{0.063f, -0.063f, 1.234f, 1e-7f, 3, 4})},
        {ParameterCode::BottomFace, RoomValue(uint8_t{255})},
        {ParameterCode::DeckElements, RoomValue(std::vector<uint8_t>{0, 1, 2})},
        {ParameterCode::Locked, RoomValue(std::vector<bool>{true, false, true})},
        {ParameterCode::Visibility, RoomValue(false)},
        {ParameterCode::Timestamp, RoomValue(int64_t{638000000000000000})},
        {ParameterCode::Text, RoomValue(std::string("gr\xC3\xBC\xC3\x9F"))},
        {ParameterCode::Id, RoomValue(nullptr)},
        {ParameterCode::CustomString, RoomValue(std::string())},
    };
    const RoomTable decoded = RoomEncoding::DecodeTable(RoomEncoding::EncodeTable(table));
    EXPECT_EQ(table, decoded);

    // A key of another width is another key: the reader finds nothing under the byte key.
    RoomTable wide{{RoomKey::Of<int32_t>(30), RoomValue(std::vector<float>{1, 2, 3})}};
    // Sent through the encoding first, so the key's four-byte width has to survive the round trip
    // as well, not just the construction of the table.
    const RoomTable wideDecoded = RoomEncoding::DecodeTable(RoomEncoding::EncodeTable(wide));
    NotificationParameters p(NotificationCode::ElementMoved, &wideDecoded);
    EXPECT_FALSE(p.Has(ParameterCode::Position));
    EXPECT_EQ(nullptr, p.Optional<std::vector<float>>(ParameterCode::Position));
}

TEST_F(RoomMessageFrameTest, CheckedReadsRefuseMissingMistypedAndShortValues) {
    // The 64-bit entry is 1 << 40, which cut down to 32 bits would be 0, so a narrowing read
    // cannot pass unnoticed.
    const RoomTable table{
        {10, RoomValue(int32_t{4})},
        {20, RoomValue(1.5f)},
        {30, RoomValue(std::vector<float>{1, 2, 3, 4})},
        {40, RoomValue(uint8_t{7})},
        {41, RoomValue(int16_t{-3})},
        {42, RoomValue(int64_t{1} << 40)},
        {43, RoomValue(nullptr)},
    };
    const NotificationParameters p(NotificationCode::ElementDropped, &table);
    struct Case {
        const char* What;
        std::function<void()> Read;
        const char* Message;  // empty: no error
    };
    // Keys 11 and 43 show that an absent key and a stored null are reported alike. VectorAt counts
    // whole vectors of three floats: index 1 covers floats 3 to 5, so it needs (1 + 1) * 3 = 6
    // values while key 30 holds 4.
    const Case cases[] = {
        {"present int", [&] { EXPECT_EQ(4, p.Required<int32_t>(10)); }, ""},
        {"missing key", [&] { p.Required<int32_t>(11); }, "Room message ElementDropped: key 11 is missing"},
        {"null is missing", [&] { p.Required<int32_t>(43); }, "key 43 is missing"},
        {"wrong type", [&] { p.Required<int32_t>(20); }, "key 20 holds a value of type Float"},
        {"optional of wrong type", [&] { p.Optional<int32_t>(20); }, "key 20 holds a value of type Float"},
        {"optional absent", [&] { EXPECT_EQ(nullptr, p.Optional<int32_t>(11)); }, ""},
        {"second vector", [&] { EXPECT_EQ(Vector3(4, 0, 0).X, p.RequiredArray<float>(30, 4)[3]); }, ""},
        {"vector beyond the array", [&] { p.VectorAt(30, 1); }, "key 30 holds 4 values, 6 needed"},
        {"widened byte", [&] { EXPECT_EQ(7, p.Integer(40)); }, ""},
        {"widened int16", [&] { EXPECT_EQ(-3, p.Integer(41)); }, ""},
        {"widened int64", [&] { EXPECT_EQ(int64_t{1} << 40, p.Integer(42)); }, ""},
        {"a float is no integer", [&] { p.Integer(20); }, "key 20 holds a value of type Float"},
        {"no table", [&] { NotificationParameters(NotificationCode::ElementDropped, nullptr).Integer(10); }, "key 10 is missing"},
    };
    for (const auto& c : cases) {
        try {
            c.Read();
            // Reached only when the read did not throw; a case that expected an error fails here
            // because its message is not empty.
            EXPECT_STREQ("", c.Message) << c.What;
        } catch (const NotificationDataException& error) {
            // Needed because searching for an empty string always succeeds at position 0; without
            // this check an unexpected error would pass the next line.
            EXPECT_NE(std::string(c.Message), "") << c.What << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << c.What << ": " << error.what();
        }
    }
}

TEST_F(RoomMessageFrameTest, DispatchReachesTheHandlersOfTheCodeAndContainsTheirErrors) {
    EXPECT_THROW(NotificationHandlers(nullptr), ArgumentNullException);
    NotificationHandlers handlers(&model);
    auto sixty = std::make_shared<CountingHandler>(60);
    auto sixtyOne = std::make_shared<CountingHandler>(61);
    handlers.RegisterHandlers({sixty, sixtyOne, sixty});  // the same object twice is listed once

    const RoomTable plain{{1, RoomValue(int32_t{1})}};
    // Key 99 makes CountingHandler throw.
    const RoomTable failing{{99, RoomValue(true)}};
    handlers.Handle(60, nullptr, &plain);
    handlers.Handle(62, nullptr, &plain);        // no handler: nothing, no error
    handlers.Handle(16, nullptr, &plain);        // sent by this client, taken by none
    handlers.Handle(61, nullptr, &failing);      // the handler's error stays inside this message
    // A good message after the failed one shows that the handler is still registered and
    // reachable; both count, which gives the 2 expected below.
    handlers.Handle(61, nullptr, &plain);
    // Would be 2 if the repeated registration had been kept, as one message would then reach the
    // same object twice.
    EXPECT_EQ(1, sixty->Calls);
    EXPECT_EQ(2, sixtyOne->Calls);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 61 (AbandonGame) could not be handled"));
}

TEST_F(RoomMessageFrameTest, LoopBackHandsOnlyMessagesToAllToTheLocalHandlers) {
    auto toAll = std::make_shared<CountingHandler>(Byte(NotificationCode::ElementFlipped));
    auto toOthers = std::make_shared<CountingHandler>(Byte(NotificationCode::ElementDropped));
    // Added through a static call, since the test builds no NotificationHandlers itself; messages
    // sent on the connection arrive at these handlers.
    NotificationHandlers::AddDefaultHandler(toAll);
    NotificationHandlers::AddDefaultHandler(toOthers);
    model.UpdateCurrentPlayerId(7);
    auto connection = GameConnection::Make<SingleConnection>(&model);

    const RoomTable failing{{99, RoomValue(true)}};
    const RoomTable plain{{1, RoomValue(int32_t{1})}};
    // The last argument separates messages to all (true) from those to the others (false). The
    // failing message goes first, so the next one also proves that an error does not stop the
    // loop-back.
    connection->Notify(Byte(NotificationCode::ElementFlipped), failing, true, true);
    connection->Notify(Byte(NotificationCode::ElementFlipped), plain, true, true);
    connection->Notify(Byte(NotificationCode::ElementDropped), plain, true, false);
    EXPECT_EQ(2, toAll->Calls);
    EXPECT_EQ(model.CurrentPlayer(), toAll->LastSender);
    EXPECT_EQ(0, toOthers->Calls);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 5 (ElementFlipped) could not be handled"));
    connection->Close();
}

TEST_F(RoomMessageFrameTest, SenderPolicyDropsWithAReason) {
    auto player = std::make_shared<Player>(&model);
    player->SetId(7);
    auto master = std::make_shared<Player>(&model);
    master->SetId(8);
    master->SetIsMaster(true);
    // The player with id 8 is both master and host: the role of master is set on the player, that
    // of host by id on the model.
    model.SetHostUserId(8);
    struct Case {
        const char* What;
        bool Passed;
        bool Expected;
    };
    // The policies run while this array is being filled, so their warnings are already logged
    // before the loop starts. The case without a sender is refused even though the id it names is
    // 0.
    const Case cases[] = {
        {"own id", SenderPolicy::IsSender(NotificationCode::ElementDropped, player.get(), 7), true},
        {"another id", SenderPolicy::IsSender(NotificationCode::ElementDropped, player.get(), 8), false},
        {"no sender", SenderPolicy::IsSender(NotificationCode::ElementDropped, nullptr, 0), false},
        {"master", SenderPolicy::FromMaster(NotificationCode::CounterValueChanged, master.get()), true},
        {"not master", SenderPolicy::FromMaster(NotificationCode::CounterValueChanged, player.get()), false},
        {"host", SenderPolicy::FromHost(NotificationCode::PlayerPromoteToHost, &model, master.get()), true},
        {"not host", SenderPolicy::FromHost(NotificationCode::PlayerPromoteToHost, &model, player.get()), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Expected, c.Passed) << c.What;
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "Room message ElementDropped from"));
    // Comes from the "another id" case, where player 7 sends a message naming player 8.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "dropped: it names player 8"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "dropped: the sender is not the room's master"));
}

TEST_F(RoomMessageFrameTest, SaveGateOpensOnlyAtOnlineTablesWithATableId) {
    struct Case {
        ModelMode Mode;
        // Empty means the model's id is left as it is, not that it is cleared.
        std::optional<int64_t> ContentId;
        bool Enabled;
        // Expected only where the mode would allow saving but the id is missing; Setup and Demo
        // keep the gate closed without a warning.
        bool Warned;
    };
    const Case cases[] = {
        // A fresh model has no content id; once set, it stays for the later cases.
        {ModelMode::Game, std::nullopt, false, true}, {ModelMode::Game, 5, true, false},
        {ModelMode::DemoGame, 5, true, false},        {ModelMode::Setup, 5, false, false},
        {ModelMode::Demo, 5, false, false},
    };
    for (const auto& c : cases) {
        // Drops the warning of the first case, which would otherwise be found again in the later
        // ones.
        env.Logger->Clear();
        model.SetMode(c.Mode);
        // Nothing here takes an id away again, so the case without one has to stay first.
        if (c.ContentId) model.SetContentId(*c.ContentId);
        PartyStateSave save(&model, "TestAction");
        // Called with the gate closed too: the change is then discarded without an error and the
        // list of states stays empty.
        save.Add(3, ElementProperty::Locked, true);
        EXPECT_EQ(c.Enabled, save.Enabled()) << EnumName(c.Mode);
        EXPECT_EQ(c.Enabled ? 1u : 0u, save.States().size()) << EnumName(c.Mode);
        EXPECT_EQ(c.Warned, env.Logger->Contains(LogLevel::Warn, "TestAction: the table has no id")) << EnumName(c.Mode);
    }
}

}  // namespace
}  // namespace cv
