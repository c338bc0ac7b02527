/*
 * Drives turn passing and step switching in an online party from both sides: as the client that
 * acts and as one that receives. An action posts to a scripted service, and only its answer
 * changes the local turn state, notifies the room and queues model events; incoming room messages
 * lead to the same state and events without a post. The fixture starts with blue, this client's
 * colour, holding the turn in step 1. Web answers arrive only while the test pumps, so checks made
 * right after Execute() see the state before the answer. Queued events are drained when read,
 * which keeps one check from counting the events of another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/party/PassTurnAction.h"
#include "commands/party/SwitchStepAction.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "support/HttpPump.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedReply;
using Json = nlohmann::json;

// Replies are scripted and recorded requests are looked up under the same path, so a changed route
// shows up as a missing request.
constexpr const char* kTurnPath = "/api/tables/500/party/current/turn";
constexpr const char* kStepPath = "/api/tables/500/party/current/turnstep";

std::shared_ptr<TurnbasedStepInfo> Step(const char* name, TurnControlType type) {
    auto step = std::make_shared<TurnbasedStepInfo>();
    step->Name = name;
    step->TurnControlType = type;
    return step;
}

// Turn-based play at the online party: "Me" (7) at seat 1 (blue), player 8 at seat 2 (red),
// player 9 at seat 3 (yellow); step 1 is turn by turn, step 0 is free play.
class TurnsTest : public test::OnlinePartyTest {
protected:
    // The values are positions in TurnbasedInfo->Steps as SetUp fills it, so both must change
    // together. They also reach the wire: switching to Turns posts StepIdx 1.
    enum StepIndex { Free = 0, Turns = 1, MoreTurns = 2 };

    void SetUp() override {
        // The base goes first because it provides the party and the seat read below as Seats()[0].
        // That seat is fetched before the two others are added.
        OnlinePartyTest::SetUp();
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->TableSettings = std::make_shared<GameTableSettings>();
        setup->TurnbasedInfo = std::make_shared<TurnbasedInfo>();
        setup->TurnbasedInfo->Mode = TurnbasedMode::TurnByTurn;
        setup->TurnbasedInfo->Steps = {Step("Free play", TurnControlType::Off), Step("Turns", TurnControlType::TurnByTurn),
                                       Step("More turns", TurnControlType::TurnByTurn)};
        model.SetSetup(setup);
        mySeat = model.Seats()[0];
        peerSeat = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
        thirdSeat = model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, thirdId);
        model.UpdatePlayersSeats();
        // Comes last, so that the turn control is initialised with the setup and all three seats
        // in place, and the drain inside it discards what the preparation queued.
        StartTurns(Turns, SeatColor::Blue);
    }

    // Puts a fresh state in place, so a test can restart the turn in a loop. The 12 pause seconds
    // are a marker: a pass that is taken resets them to 0, a refused one leaves 12. Draining at
    // the end means that Queued() later reports only what the tested call caused.
    void StartTurns(int32_t step, SeatColor holder) {
        auto state = std::make_shared<TurnbasedStateInfo>();
        state->CurrentStepIdx = step;
        state->CurrentPlayerColor = holder;
        state->OnPauseTotalSeconds = 12;
        model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
        tap.DrainQueued();
    }
    // Looks the state up on every call, since StartTurns installs a new object. Do not keep the
    // returned reference across such a restart.
    TurnbasedStateInfo& State() { return *model.TurnControl()->State(); }

    // The integer widths are part of the message: the time and the timestamp are 64-bit, the
    // colour 32-bit. A timestamp sent as int32_t is rejected, as the malformed cases below show.
    static RoomTable Passed(int64_t turnTime, SeatColor color, int64_t ticks = 5) {
        return {{ParameterCode::Value, RoomValue(turnTime)},
                {ParameterCode::Color, RoomValue(static_cast<int32_t>(color))},
                {ParameterCode::Timestamp, RoomValue(ticks)}};
    }
    // The names of the queued events, and the seat that the turn notice names (null: none).
    std::vector<std::string> Queued(std::shared_ptr<Seat>* noticeSeat = nullptr, bool* notice = nullptr) {
        // Draining makes this a one-time read: a second call returns nothing until new events are
        // queued, so names and notice must be taken from the same call.
        auto events = tap.DrainQueued();
        if (notice) *notice = false;
        for (const auto& e : events) {
            auto system = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(e);
            if (!system) continue;
            if (notice) *notice = true;
            // noticeSeat is written only when a notice carries parameters; otherwise it keeps the
            // caller's value. The cast throws std::bad_any_cast if the first parameter is not a
            // seat pointer, so pass noticeSeat only where a turn notice is expected.
            if (noticeSeat && !system->Args().Parameters.empty())
                *noticeSeat = std::any_cast<std::shared_ptr<Seat>>(system->Args().Parameters[0]);
        }
        return EventTap::Names(events);
    }
    std::vector<test::RecordedRequest> Requests(const std::string& path, size_t count = 1) {
        // The result of the wait is not reported, so callers must check the size themselves. The
        // extra pumping gives a surplus request time to arrive, which makes a check for exactly
        // one meaningful.
        test::PumpUntil([&] { return server.RequestsTo(path).size() >= count; });
        test::PumpFor(20);
        return server.RequestsTo(path);
    }

    std::shared_ptr<Seat> mySeat;
    std::shared_ptr<Seat> peerSeat;
    std::shared_ptr<Seat> thirdSeat;
    EventTap tap{Model::Events::UpdateTurnbased, Model::Events::SystemNotificationRaised};
    // A taken pass queues three TurnPassed events and then the notice. The notice is missing when
    // the new colour has no seat, which leaves three.
    const std::vector<std::string> kPassEvents = {"Model.Turnbased.TurnPassed", "Model.Turnbased.TurnPassed",
                                                  "Model.Turnbased.TurnPassed", "Model.System.Notification"};
};

// ---- Passing the turn -----------------------------------------------------------------------

TEST_F(TurnsTest, APassPostsTheColourAndTellsTheOthersOnlyOnceTheServiceTookIt) {
    server.Script(kTurnPath, ScriptedReply::Ok(R"({"ModificationTimeUtc":"2026-01-01T00:00:00Z",)"
                                               R"("PlayerTurnTime":{"Blue":4200,"Red":10}})"));
    // A starting total different from the reply's 4200 makes the later replacement visible.
    mySeat->SetTurnTimeTotal(100);
    PassTurnAction(&model, SeatColor::Red).Execute();
    // Nothing moves before the answer.
    EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Blue);
    EXPECT_TRUE(room->SentWith(NotificationCode::TurnPassed).empty());

    auto posts = Requests(kTurnPath);
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("POST", posts[0].Method);
    EXPECT_EQ(Json::parse(R"({"PlayerColor":2})"), Json::parse(posts[0].Body));
    ASSERT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::TurnPassed).empty(); }));

    auto sent = room->SentWith(NotificationCode::TurnPassed);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    // The message carries the blue total from the reply, the new colour and this client's current
    // ticks. Comparing with UtcNow() again can only match while the clock stands still between the
    // pass and this line.
    EXPECT_EQ(Passed(4200, SeatColor::Red, DateTime::UtcNow().Ticks), sent[0].Data);
    EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Red);
    EXPECT_EQ(State().OnPauseTotalSeconds, 0);
    EXPECT_EQ(State().CurrentPlayerModificationTime, DateTime::UtcNow());
    EXPECT_EQ(mySeat->TurnTimeTotal(), 4200);
    std::shared_ptr<Seat> noticed;
    EXPECT_EQ(Queued(&noticed), kPassEvents);
    EXPECT_EQ(noticed, peerSeat);
}

TEST_F(TurnsTest, TheTurnTimeSentIsTheHoldersOwnOrMinusOneFromAnybodyElse) {
    struct Case {
        const char* Name;
        SeatColor Holder;
        const char* TurnTimes;
        int64_t Sent;
        int64_t MyTotal;
    };
    // The holder sends its own total: 4200 when the reply lists Blue, otherwise the 100 it already
    // had. With yellow holding the turn, blue sends -1 and keeps 100, even though the reply offers
    // 4200 for Blue.
    const Case cases[] = {
        {"holder, total in the reply", SeatColor::Blue, R"({"Blue":4200})", 4200, 4200},
        {"holder missing from the reply", SeatColor::Blue, R"({"Red":10})", 100, 100},
        {"holder, reply without totals", SeatColor::Blue, "null", 100, 100},
        {"not the holder", SeatColor::Yellow, R"({"Blue":4200})", -1, 100},
    };
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous row moved the turn to red, so the holder has to be set again before each
        // pass.
        StartTurns(Turns, c.Holder);
        mySeat->SetTurnTimeTotal(100);
        server.Script(kTurnPath, ScriptedReply::Ok(std::string(R"({"PlayerTurnTime":)") + c.TurnTimes + "}"));
        PassTurnAction(&model, SeatColor::Red).Execute();
        ++count;
        // Sent messages pile up in the room over the rows. Waiting for the running count and then
        // taking the last one picks out this row's message.
        ASSERT_TRUE(test::PumpUntil([&] { return room->SentWith(NotificationCode::TurnPassed).size() == count; }));
        auto sent = room->SentWith(NotificationCode::TurnPassed).back();
        EXPECT_EQ(RoomValue(c.Sent), *sent.Data.Find(ParameterCode::Value));
        EXPECT_EQ(mySeat->TurnTimeTotal(), c.MyTotal);
    }
}

TEST_F(TurnsTest, ARefusedOrEmptyTurnCallLeavesTheTurnWhereItWas) {
    struct Case {
        const char* Name;
        ScriptedReply Reply;
        LogLevel Level;
        const char* Line;
    };
    // A failed status and a body that cannot be parsed share one error line, while an empty body
    // is only a warning. In all three the turn stays with blue.
    const Case cases[] = {
        {"refused", ScriptedReply::WithStatus(500), LogLevel::Error,
         "Failed to pass turn for turnbased with Api. Player color: 'Red'."},
        {"empty", ScriptedReply::Ok(""), LogLevel::Warn, "Empty response for pass turn for turnbased. Player color: 'Red'."},
        {"unreadable", ScriptedReply::Ok("{\"PlayerTurnTime\":"), LogLevel::Error,
         "Failed to pass turn for turnbased with Api. Player color: 'Red'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Needed because the first and third rows expect the same line; a leftover one would end
        // the third wait before its answer was handled.
        env.Logger->Clear();
        server.Script(kTurnPath, c.Reply);
        PassTurnAction(&model, SeatColor::Red).Execute();
        ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->Contains(c.Level, c.Line); }));
        // Pumping on after the log line gives a late state change or message the chance to show
        // before the checks.
        test::PumpFor(20);
        EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Blue);
        EXPECT_EQ(State().OnPauseTotalSeconds, 12);
        EXPECT_TRUE(room->SentWith(NotificationCode::TurnPassed).empty());
        EXPECT_TRUE(Queued().empty());
    }
}

TEST_F(TurnsTest, InHotSeatPlayTheTurnMovesOnThisDeviceOnly) {
    Config::Instance().SetIsMobile(true);
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    PassTurnAction(&model, SeatColor::Yellow).Execute();
    // Checked without pumping: in hot-seat play the turn moves within Execute(), with no answer to
    // wait for. The pumping further down is there only to show that no request follows.
    EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Yellow);
    EXPECT_EQ(State().OnPauseTotalSeconds, 0);
    std::shared_ptr<Seat> noticed;
    EXPECT_EQ(Queued(&noticed), kPassEvents);
    EXPECT_EQ(noticed, thirdSeat);
    test::PumpFor(30);
    EXPECT_TRUE(server.RequestsTo(kTurnPath).empty());
    EXPECT_TRUE(room->Sent().empty());
}

TEST_F(TurnsTest, AReceivedPassStoresTheGiversTotalAndStartsTheTurnOnThisClientsClock) {
    StartTurns(Turns, SeatColor::Red);
    peerSeat->SetTurnTimeTotal(50);
    // Moves the clock away from the time at which the turn was started, so the new stamp can be
    // told from the old. The 12345 ticks in the message would show up below if the sender's time
    // were used.
    env.ClockSource->Advance(2500);
    peer->Send(NotificationCode::TurnPassed, Passed(900, SeatColor::Yellow, 12345));
    EXPECT_EQ(peerSeat->TurnTimeTotal(), 900);
    EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Yellow);
    EXPECT_EQ(State().OnPauseTotalSeconds, 0);
    EXPECT_EQ(State().CurrentPlayerModificationTime, DateTime::UtcNow());
    std::shared_ptr<Seat> noticed;
    EXPECT_EQ(Queued(&noticed), kPassEvents);
    EXPECT_EQ(noticed, thirdSeat);

    // The next pass restamps the turn again with this client's clock.
    env.ClockSource->Advance(1000);
    // The first pass already set this to 0, so it is raised again to prove that the second one
    // resets it too. Yellow holds the turn by now, which is why a pass from the third player is
    // accepted.
    State().OnPauseTotalSeconds = 4;
    third->Send(NotificationCode::TurnPassed, Passed(-1, SeatColor::Blue, 12345));
    EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Blue);
    EXPECT_EQ(State().OnPauseTotalSeconds, 0);
    EXPECT_EQ(State().CurrentPlayerModificationTime, DateTime::UtcNow());
    EXPECT_EQ(thirdSeat->TurnTimeTotal(), 0);  // -1 keeps the giver's total
}

TEST_F(TurnsTest, APassIsTakenFromTheHolderAManagerOrForAnEmptySeatOnly) {
    struct Case {
        const char* Name;
        int32_t FromActor;  // 2: player 8 (red, the holder), 3: player 9 (yellow), 9: nobody
        bool Host;          // player 9 is the table's host
        bool Manage;        // the table lets players manage turns
        bool HolderLeft;    // the red seat lost its player
        int64_t TurnTime;
        SeatColor To;
        bool Taken;
        int64_t RedTotal;
        bool Notice;
    };
    // Red holds the turn with a total of 50. Only a positive time from the holder replaces it: 900
    // gives 900, while 0 and -1 leave 50. Black has no seat, so that pass is taken but names
    // nobody in a notice. Yellow is refused as an ordinary player, yet accepted as host, with the
    // manage setting, or when the red seat is empty.
    const Case cases[] = {
        {"the holder", 2, false, false, false, 900, SeatColor::Blue, true, 900, true},
        {"the holder, no time", 2, false, false, false, 0, SeatColor::Blue, true, 50, true},
        {"the holder, to a colour without a seat", 2, false, false, false, 900, SeatColor::Black, true, 900, false},
        {"another player", 3, false, false, false, 900, SeatColor::Yellow, false, 50, false},
        {"another player who may manage turns", 3, false, true, false, -1, SeatColor::Yellow, true, 50, true},
        {"the host", 3, true, false, false, -1, SeatColor::Yellow, true, 50, true},
        {"anybody, for an empty seat", 3, false, false, true, -1, SeatColor::Yellow, true, 50, true},
        {"an unknown actor", 9, false, false, false, 900, SeatColor::Yellow, false, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Seat, host and table setting are written for every row, including the plain ones, so
        // nothing granted in one row carries over to the next.
        peerSeat->SetPlayerId(c.HolderLeft ? std::nullopt : std::optional<int32_t>(peerId));
        model.UpdatePlayersSeats();
        model.SetHostUserId(c.Host ? std::optional<int64_t>(thirdId) : std::nullopt);
        model.Setup()->TableSettings->AllowManageTurnbased = c.Manage;
        StartTurns(Turns, SeatColor::Red);
        peerSeat->SetTurnTimeTotal(50);
        env.Logger->Clear();
        // Delivers by actor number instead of through a peer object, which allows a sender such as
        // 9 that belongs to no player.
        room->Deliver(Byte(NotificationCode::TurnPassed), c.FromActor, Passed(c.TurnTime, c.To));
        EXPECT_EQ(State().CurrentPlayerColor, c.Taken ? c.To : SeatColor::Red);
        EXPECT_EQ(peerSeat->TurnTimeTotal(), c.RedTotal);
        bool notice = false;
        auto queued = Queued(nullptr, &notice);
        // A pass to yellow gives 3 + 1 = 4 events, the one to black 3, and a refused one 0.
        EXPECT_EQ(queued.size(), c.Taken ? 3u + (c.Notice ? 1u : 0u) : 0u);
        EXPECT_EQ(notice, c.Notice);
        if (!c.Taken) {
            EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "TurnPassed"));
        }
    }
}

TEST_F(TurnsTest, AMalformedPassChangesNothingAndTheNextIsTaken) {
    StartTurns(Turns, SeatColor::Red);
    peerSeat->SetTurnTimeTotal(50);
    // Three ways to be malformed: the timestamp is absent, it has the wrong integer type, or the
    // colour is outside the enum. Each still carries a readable time of 900, so a total that stays
    // at 50 shows that nothing is applied piecemeal.
    auto noTime = Passed(900, SeatColor::Blue);
    noTime.Remove(ParameterCode::Timestamp);
    auto shortTime = Passed(900, SeatColor::Blue);
    shortTime.Set(ParameterCode::Timestamp, RoomValue(int32_t{5}));
    auto badColor = Passed(900, static_cast<SeatColor>(42));
    for (const auto& data : {noTime, shortTime, badColor}) {
        env.Logger->Clear();
        peer->Send(NotificationCode::TurnPassed, data);
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "could not be handled"));
        EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Red);
        EXPECT_EQ(peerSeat->TurnTimeTotal(), 50);
    }
    EXPECT_TRUE(Queued().empty());
    // The same sender follows up with a valid pass, proving that the errors did not stop later
    // messages from being handled.
    peer->Send(NotificationCode::TurnPassed, Passed(900, SeatColor::Blue));
    EXPECT_EQ(State().CurrentPlayerColor, SeatColor::Blue);
}

// ---- Switching the step ---------------------------------------------------------------------

TEST_F(TurnsTest, AStepSwitchGoesToTheServiceThenThroughTheMasterToEveryClient) {
    // As host this client may switch steps, and as master it also answers its own request, so one
    // client shows the whole exchange.
    model.SetHostUserId(me);
    MakeMaster(model.CurrentPlayer());
    StartTurns(Free, SeatColor::Unknown);
    server.Script(kStepPath, ScriptedReply::Ok(R"({"ModificationTimeUtc":"2026-01-01T00:00:00Z"})"));
    // Scripted in advance because the accepted switch triggers a turn post of its own later in the
    // test.
    server.Script(kTurnPath, ScriptedReply::Ok("{}"));
    SwitchStepAction(&model, Turns, false).Execute();
    // The step stays at Free until the service has answered and the master has accepted.
    EXPECT_EQ(model.TurnControl()->CurrentStepIndex(), Free);

    auto posts = Requests(kStepPath);
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ(Json::parse(R"({"StepIdx":1})"), Json::parse(posts[0].Body));
    ASSERT_TRUE(test::PumpUntil([&] { return room->SentWith(NotificationCode::StepSwitched).size() == 2; }));
    auto sent = room->SentWith(NotificationCode::StepSwitched);
    // The request to all, then this master's answer to the others.
    const RoomTable request{{ParameterCode::Id, RoomValue(int32_t{1})},
                            {ParameterCode::CustomFlag, RoomValue(false)},
                            {ParameterCode::ResolvedByMaster, RoomValue(false)},
                            {ParameterCode::RequestingPlayer, RoomValue(me)}};
    EXPECT_EQ(request, sent[0].Data);
    EXPECT_TRUE(sent[0].SendAll);
    EXPECT_EQ(RoomValue(true), *sent[1].Data.Find(ParameterCode::AcceptedByMaster));
    EXPECT_FALSE(sent[1].SendAll);
    // The answer goes only to the others, yet the master's own step has changed as well.
    EXPECT_EQ(model.TurnControl()->CurrentStepIndex(), Turns);
    auto queued = Queued();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0], "Model.System.Notification");
    // The requester gives out the first turn: to its own seat.
    auto turns = Requests(kTurnPath);
    ASSERT_EQ(1u, turns.size());
    // Blue is posted as 1, the colour of this client's seat, because it asked for the switch.
    EXPECT_EQ(Json::parse(R"({"PlayerColor":1})"), Json::parse(turns[0].Body));
}

TEST_F(TurnsTest, AnAcceptedStepFromTheMasterSwitchesThisClientWithoutGivingOutATurn) {
    // With another player as master, this client may only follow, and who sent the answer becomes
    // decisive.
    MakeMaster(peer->User());
    StartTurns(Free, SeatColor::Unknown);
    const RoomTable answer{{ParameterCode::Id, RoomValue(int32_t{1})},      {ParameterCode::CustomFlag, RoomValue(true)},
                           {ParameterCode::ResolvedByMaster, RoomValue(true)}, {ParameterCode::RequestingPlayer, RoomValue(thirdId)},
                           {ParameterCode::AcceptedByMaster, RoomValue(true)}};
    // The content is identical to the master's answer below, so only the sender can explain the
    // different result. It must come first, while the step is still Free.
    third->Send(NotificationCode::StepSwitched, answer);  // not the master: ignored
    EXPECT_EQ(model.TurnControl()->CurrentStepIndex(), Free);
    peer->Send(NotificationCode::StepSwitched, answer);
    EXPECT_EQ(model.TurnControl()->CurrentStepIndex(), Turns);
    const std::vector<std::string> expected = {"Model.System.Notification", "Model.Turnbased.TurnPassed",
                                               "Model.Turnbased.TurnPassed", "Model.Turnbased.TurnPassed"};
    // The step notice comes first and the three turn events follow. No turn notice is queued,
    // since nobody has been given the turn yet.
    EXPECT_EQ(Queued(), expected);
    test::PumpFor(30);
    // The message names the third player as requester, so posting the first turn is not this
    // client's task.
    EXPECT_TRUE(server.RequestsTo(kTurnPath).empty());
}

TEST_F(TurnsTest, AStepSwitchIsRefusedBeforeAnyCallWhenItChangesNothingOrIsNotAllowed) {
    struct Case {
        const char* Name;
        bool Host;
        bool Manage;
        int32_t To;
    };
    // The first row is allowed but asks for step 1, which is already current; the second asks for
    // a real change to step 2 without the right to make it.
    const Case cases[] = {
        {"the current step", true, false, Turns},
        {"neither host nor allowed", false, false, MoreTurns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetHostUserId(c.Host ? std::optional<int64_t>(me) : std::nullopt);
        model.Setup()->TableSettings->AllowManageTurnbased = c.Manage;
        SwitchStepAction(&model, c.To, false).Execute();
    }
    test::PumpFor(30);
    EXPECT_TRUE(server.RequestsTo(kStepPath).empty());
    // The missing log line shows that both attempts ended before the action's own work began, not
    // merely that no request was recorded.
    EXPECT_FALSE(env.Logger->ContainsAny("Execute SwitchStepAction"));

    // Allowed by the table settings; the service refuses: the step stays on every client.
    model.Setup()->TableSettings->AllowManageTurnbased = true;
    server.Script(kStepPath, ScriptedReply::WithStatus(500));
    SwitchStepAction(&model, MoreTurns, false).Execute();
    ASSERT_TRUE(test::PumpUntil([&] {
        return env.Logger->Contains(LogLevel::Error, "Failed to set turn step for turnbased. StepId: '2'.");
    }));
    // The room is told only after the service agrees, so a refusal leaves no message to take back.
    EXPECT_TRUE(room->SentWith(NotificationCode::StepSwitched).empty());
    EXPECT_EQ(model.TurnControl()->CurrentStepIndex(), Turns);
}

}  // namespace
}  // namespace cv
