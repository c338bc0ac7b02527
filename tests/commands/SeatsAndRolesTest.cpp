/*
 * Runs the seat, camera, host and master commands against a scripted web service and a scripted
 * room, in both directions. A local command at a table posts a request, merges the reply into the
 * model, and then tells the room and queues events; a failed reply stops it before the later
 * steps. A received message needs no request for its main change, but is checked for its sender's
 * rights and its content first. Replies are handled while the test pumps, so the tests wait for a
 * log line before they look at seats, messages or events.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/seat/AddSeatAction.h"
#include "commands/seat/ChangeSeatColorAction.h"
#include "commands/seat/JoinSeatAction.h"
#include "commands/seat/LeaveSeatAction.h"
#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/seat/PromoteHostAction.h"
#include "commands/seat/RemoveSeatAction.h"
#include "commands/seat/SavePlayerCameraSettingsAction.h"
#include "commands/seat/SaveSeatCameraSettingsAction.h"
#include "commands/seat/ShuffleTablePlayersAction.h"
#include "commands/seat/ShuffleTableSeatsAction.h"
#include "model/Config.h"
#include "model/elements/Card.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/records/TableRecords.h"
#include "support/HttpPump.h"

namespace cv {
namespace {

using test::EventTap;
using test::ScriptedReply;
using Json = nlohmann::json;
using Code = Model::SystemNotificationCode;

// The online party of the command tests with three seats: "Me" (player 7) at seat 1 (blue),
// player 8 at seat 2 (red), seat 3 (green) free; player 9 is in the room without a seat.
class SeatsAndRolesTest : public test::OnlinePartyTest {
protected:
    void SetUp() override {
        OnlinePartyTest::SetUp();
        local()->SetDisplayName("Me");
        peer->User()->SetDisplayName("Ann");
        third->User()->SetDisplayName("Bob");
        // The base fixture has already seated the local player here, so two more seats complete
        // the table.
        mySeat = model.Seats()[0];
        // The last argument is the seated player's id; the free seat below passes an empty
        // optional instead.
        peerSeat = model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
        freeSeat = model.AddSeat(3, SeatColor::Green, nullptr, nullptr, 0, std::nullopt);
        // Tests that depend on the right to manage players give this setup its own table settings.
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        // Naming players and adding seats may leave events and messages behind; both are dropped
        // so that the tests count just their own.
        tap.DrainQueued();
        room->ClearSent();
    }
    // The configuration is a singleton that outlives the test. Resetting it here also works when a
    // hot-seat test stops early at a failed assertion, so later tests still start in online play.
    void TearDown() override {
        Config::Instance().SetIsMobile(false);
        Config::Instance().SetPlayMode(PlayMode::Online);
        OnlinePartyTest::TearDown();
    }

    const std::shared_ptr<Player>& local() { return model.CurrentPlayer(); }
    // Replaces the table settings as a whole and needs the setup made in SetUp.
    void AllowManagePlayers() {
        model.Setup()->TableSettings = std::make_shared<GameTableSettings>();
        model.Setup()->TableSettings->AllowManagePlayers = true;
    }
    // A seat reply of the web API: seats 1 to 3 with these players (0: free) and colours.
    static std::string SeatsReply(std::vector<int> players, std::vector<int> colors = {1, 2, 4},
                                  const std::string& extraPlayers = "") {
        // Starts as an array so that a call without players still gives a list. The colours are
        // indexed along with the players and must be at least as many.
        Json seats = Json::array();
        for (size_t i = 0; i < players.size(); ++i) {
            // Positions count from 1 while the index counts from 0. For players {0, 8, 7} the
            // third entry becomes position 3 with player 7.
            Json seat = {{"Position", i + 1}, {"Color", colors[i]}};
            // A free seat has no PlayerId key at all in the reply; the 0 exists only in the test's
            // argument.
            if (players[i] != 0) seat["PlayerId"] = players[i];
            seats.push_back(seat);
        }
        // The extra players are spliced into the JSON text behind the second entry, so the
        // argument must begin with a comma. Players 7 and 8 are listed whether they sit or not.
        Json reply = {{"Seats", seats},
                      {"Players", Json::parse(R"([{"UserId":7,"DisplayName":"Me"},{"UserId":8,"DisplayName":"Ann"})" +
                                              extraPlayers + "]")}};
        return reply.dump();
    }
    // Pumps until the request to `path` has been answered and handled.
    void AwaitReply(const std::string& path, const std::string& logged) {
        // The request alone isn't enough, since the server sees it before the client has handled
        // the answer; the log line marks that point. A repeated request with the same line needs a
        // cleared log first. A failure here returns from this helper only, and the calling test
        // goes on.
        ASSERT_TRUE(test::PumpUntil([&] { return !server.RequestsTo(path).empty() && env.Logger->ContainsAny(logged); }))
            << path << ": " << logged;
    }
    // The codes of the queued system notifications, in order.
    static std::vector<Code> Notices(const std::vector<std::shared_ptr<Event>>& events) {
        // Events of other types are passed over, so a notice's place in the result is its place
        // among the notices.
        std::vector<Code> codes;
        for (const auto& e : events)
            if (auto n = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(e))
                codes.push_back(n->Args().Code);
        return codes;
    }
    // Gives the first notice with this code or null when there is none, which is why the tests
    // assert the result before they read parameters.
    static const Model::SystemNotificationData* Notice(const std::vector<std::shared_ptr<Event>>& events, Code code) {
        for (const auto& e : events)
            if (auto n = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(e))
                if (n->Args().Code == code) return &n->Args();
        return nullptr;
    }
    template <class T>
    static T Param(const Model::SystemNotificationData* notice, size_t i) {
        // The type must be exactly the stored one: a colour is read as SeatColor and not as a
        // number. A wrong type or a missing index throws and fails the test.
        return std::any_cast<T>(notice->Parameters.at(i));
    }
    // Keeps the order and any repeats, so comparing the result also checks which seat was
    // announced first.
    static std::vector<std::shared_ptr<Seat>> UpdatedSeats(const std::vector<std::shared_ptr<Event>>& events) {
        std::vector<std::shared_ptr<Seat>> seats;
        for (const auto& e : events)
            if (auto u = std::dynamic_pointer_cast<Model::Events::SeatUpdatedEvent>(e)) seats.push_back(u->Args());
        return seats;
    }
    // Follows the model's seat order and writes 0 for a free seat. After SetUp the result is {7,
    // 8, 0}.
    std::vector<int32_t> PlayerIds() {
        std::vector<int32_t> ids;
        for (const auto& seat : model.Seats()) ids.push_back(seat->PlayerId().value_or(0));
        return ids;
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Event>>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.emplace_back(e->Name());
        return names;
    }

    std::shared_ptr<Seat> mySeat;
    std::shared_ptr<Seat> peerSeat;
    std::shared_ptr<Seat> freeSeat;
    // An empty tap shows that none of these kinds was queued; events outside the list go unseen.
    EventTap tap{Model::Events::PlayerJoined,         Model::Events::SeatsRefreshed,
                 Model::Events::SeatUpdated,          Model::Events::TextStatusSet,
                 Model::Events::SeatGoToDefaultCamera, Model::Events::SeatGoToLastCamera,
                 Model::Events::SystemNotificationRaised};
};

// ---- Joining ----------------------------------------------------------------------------------

TEST_F(SeatsAndRolesTest, JoiningOnlinePostsMergesTheReplyClearsTheStatusAndTellsTheOthers) {
    // The reply moves player 7 from seat 1 to seat 3 and names a player 12 who is new to this
    // client and has no seat.
    server.Script("/api/tables/500/seat/3/join",
                  ScriptedReply::Ok(SeatsReply({0, 8, 7}, {1, 2, 4}, R"(,{"UserId":12,"DisplayName":"Cy"})")));
    EXPECT_TRUE(freeSeat->Join());
    // Looked for before any pumping: the elements the player holds are released when the join
    // starts, not when the reply arrives.
    EXPECT_TRUE(env.Logger->ContainsAny("ReleaseElementsByPlayerAction. Player 'Me'"));
    AwaitReply("/api/tables/500/seat/3/join", "Seat successfully joined. Seat: '3'");
    EXPECT_EQ("POST", server.RequestsTo("/api/tables/500/seat/3/join")[0].Method);

    // The reply is merged as a whole list, so seat 1 becomes free in the same step in which seat 3
    // is taken.
    EXPECT_EQ((std::vector<int32_t>{0, 8, 7}), PlayerIds());
    EXPECT_EQ(freeSeat, local()->Seat());
    // Player 12 is in the reply's player list but on no seat, so players are merged independently
    // of the seats.
    ASSERT_TRUE(model.PlayerById(12));
    EXPECT_EQ("Cy", model.PlayerById(12)->DisplayName());

    // The text status cleared (message and store), then the join.
    auto status = room->SentWith(NotificationCode::TextStatusSet);
    ASSERT_EQ(1u, status.size());
    EXPECT_EQ((RoomTable{{ParameterCode::Type, RoomValue(int32_t{0})}}), status[0].Data);
    auto joined = room->SentWith(NotificationCode::SeatJoined);
    ASSERT_EQ(1u, joined.size());
    // The seat travels as its position and the player as the id, here 3 and 7.
    EXPECT_EQ((RoomTable{{ParameterCode::Element, RoomValue(int32_t{3})}, {ParameterCode::Player, RoomValue(int32_t{7})}}),
              joined[0].Data);
    EXPECT_TRUE(joined[0].Reliable);
    EXPECT_FALSE(joined[0].SendAll);
    // The status is stored through a request of its own, which may still be on its way when the
    // join has been handled.
    EXPECT_TRUE(test::PumpUntil([&] { return !server.RequestsTo("/api/tables/500/textstatus").empty(); }));

    auto queued = tap.DrainQueued();
    // The three joined events match the three players of the reply, although 7 and 8 were known
    // already. The seat has no last view saved, so the camera goes to the default one.
    const std::vector<std::string> expected = {"Model.Player.Joined", "Model.Player.Joined",   "Model.Player.Joined",
                                               "Model.Seats.Refreshed", "Model.TextStatus.StatusSet",
                                               "Model.Seats.GoToDefaultCamera", "Model.System.Notification"};
    EXPECT_EQ(expected, Names(queued));
    auto took = Notice(queued, Code::PlayerTookSeat);
    ASSERT_TRUE(took);
    EXPECT_EQ(freeSeat, Param<std::shared_ptr<Seat>>(took, 0));
}

// Covers an error status, an empty body and a body of the wrong shape. In each case the seats stay
// as they were and the others hear nothing.
TEST_F(SeatsAndRolesTest, AFailedRefusedOrEmptyJoinChangesNothing) {
    struct Case {
        const char* What;
        ScriptedReply Reply;
        const char* Logged;
    };
    // The session-limit reply carries a complete seat list that would move player 7, so an
    // unchanged table proves that the status is looked at before the body.
    const std::vector<Case> cases = {
        {"session limit", ScriptedReply::WithStatus(550, SeatsReply({0, 8, 7})), "Model.Session.LimitsAchieved"},
        {"server error", ScriptedReply::WithStatus(500), "Failed to join seat. Seat: '3'"},
        {"empty reply", ScriptedReply::Ok(""), "Empty response for join seat request. Seat: '3'"},
        {"unreadable reply", ScriptedReply::Ok("{\"Seats\": 5}"), "Unreadable seat reply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        server.Script("/api/tables/500/seat/3/join", c.Reply);
        env.Logger->Clear();
        // The rows share one path, so a new request shows only as a higher count than before.
        const size_t before = server.RequestsTo("/api/tables/500/seat/3/join").size();
        JoinSeatAction(freeSeat).Execute();
        // This row waits for its request instead of a log line, then pumps a little longer so that
        // a wrongly applied reply would have time to show.
        if (std::string(c.What) == "session limit") {
            ASSERT_TRUE(test::PumpUntil([&] { return server.RequestsTo("/api/tables/500/seat/3/join").size() > before; }));
            test::PumpFor(30);
        } else {
            AwaitReply("/api/tables/500/seat/3/join", c.Logged);
        }
        // Still the seats from SetUp, which also means that the next row starts from the same
        // table.
        EXPECT_EQ((std::vector<int32_t>{7, 8, 0}), PlayerIds());
        EXPECT_FALSE(env.Logger->ContainsAny("Seat successfully joined"));
        EXPECT_TRUE(room->SentWith(NotificationCode::SeatJoined).empty());
    }
}

// The sender, player 8, moves from seat 2 to seat 3. A received join is applied without asking the
// service and frees the old seat as well.
TEST_F(SeatsAndRolesTest, AReceivedJoinMovesItsSendersIdAndAnnouncesBothSeats) {
    peer->Send(NotificationCode::SeatJoined,
               {{ParameterCode::Element, RoomValue(int32_t{3})}, {ParameterCode::Player, RoomValue(int32_t{8})}});
    EXPECT_EQ((std::vector<int32_t>{7, 0, 8}), PlayerIds());
    EXPECT_EQ(freeSeat, peer->User()->Seat());
    auto queued = tap.DrainQueued();
    // The seat taken is announced before the seat left.
    EXPECT_EQ((std::vector<std::shared_ptr<Seat>>{freeSeat, peerSeat}), UpdatedSeats(queued));
    EXPECT_EQ(std::vector<Code>{Code::PlayerTookSeat}, Notices(queued));
    EXPECT_EQ(freeSeat, Param<std::shared_ptr<Seat>>(Notice(queued, Code::PlayerTookSeat), 0));

    // A seat the sender already holds, an unknown position, another player's name, or a
    // message without its keys change nothing.
    struct Case {
        const char* What;
        RoomTable Data;
    };
    // The keys are given as plain numbers here: 10 stands where the message above uses Element,
    // and 20 where it uses Player.
    const std::vector<Case> cases = {
        {"already there", {{10, RoomValue(int32_t{3})}, {20, RoomValue(int32_t{8})}}},
        {"unknown position", {{10, RoomValue(int32_t{9})}, {20, RoomValue(int32_t{8})}}},
        {"forged for the third player", {{10, RoomValue(int32_t{2})}, {20, RoomValue(int32_t{9})}}},
        {"forged for me", {{10, RoomValue(int32_t{2})}, {20, RoomValue(int32_t{7})}}},
        {"no player", {{10, RoomValue(int32_t{2})}}},
        {"a position of another type", {{10, RoomValue("2")}, {20, RoomValue(int32_t{8})}}},
    };
    // The rows run on the table left by the accepted join, which is what makes "already there" a
    // case: player 8 holds seat 3 by now.
    for (const auto& c : cases) {
        peer->Send(NotificationCode::SeatJoined, c.Data);
        EXPECT_EQ((std::vector<int32_t>{7, 0, 8}), PlayerIds()) << c.What;
        EXPECT_TRUE(tap.DrainQueued().empty()) << c.What;
    }
    // The message came from player 8, so naming player 9 is refused with a warning. A missing key
    // is logged as well.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "it names player 9"));
    EXPECT_TRUE(env.Logger->ContainsAny("key 20 is missing"));
}

// In this mode the join works on the model alone: no service, and the turn moves along to the seat
// that was taken.
TEST_F(SeatsAndRolesTest, InHotSeatPlayTheDevicesPlayerTakesTheSeatLocallyAndTheTurnFollows) {
    Config::Instance().SetIsMobile(true);
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    auto state = std::make_shared<TurnbasedStateInfo>();
    // Blue is the colour of the seat that player 7 is about to leave, so the turn has to change to
    // Green when seat 3 is taken.
    state->CurrentPlayerColor = SeatColor::Blue;
    model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
    // A saved last view decides the camera event below: the join goes to the last camera instead
    // of the default one.
    freeSeat->SaveLastCameraPreset(Vector3{1, 2, 3}, 30, 5, 0);
    tap.DrainQueued();

    JoinSeatAction(freeSeat).Execute();
    // Player 8 loses its seat too, so the device's player is the only one left seated.
    EXPECT_EQ((std::vector<int32_t>{0, 0, 7}), PlayerIds());
    EXPECT_EQ(freeSeat, local()->Seat());
    // A player with id 1 and the name "Host" is known after the join, though it has no seat in the
    // list above.
    ASSERT_TRUE(model.PlayerById(1));
    EXPECT_EQ("Host", model.PlayerById(1)->DisplayName());
    EXPECT_EQ(SeatColor::Green, state->CurrentPlayerColor);
    // Pumps for a while first, so that a request sent by mistake would have reached the server
    // before the count is read.
    test::PumpFor(20);
    EXPECT_EQ(0u, server.RequestCount());

    auto queued = tap.DrainQueued();
    auto names = Names(queued);
    // Looks for the event anywhere in the queue, as its place among the others isn't what is
    // tested here.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Model.Seats.GoToLastCamera"));
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "Model.Seats.GoToDefaultCamera"));
    const auto notices = Notices(queued);
    // The seat is announced first and the turn second.
    EXPECT_EQ((std::vector<Code>{Code::PlayerTookSeat, Code::TurnPassedToPlayer}), notices);
}

// ---- Leaving ----------------------------------------------------------------------------------

TEST_F(SeatsAndRolesTest, LeavingPostsWithTheModeAndTellsTheOthersOnlyWhenTheSeatIsFree) {
    // The leave message carries a time, and with a fixed clock it can be compared exactly.
    env.ClockSource->SetUtcNowTicks(DateTime::FromUtc(2024, 5, 1, 10, 0, 0).Ticks);
    server.Script("/api/tables/500/seat/1/leave", ScriptedReply::Ok(SeatsReply({0, 8, 0})));
    EXPECT_TRUE(mySeat->Leave());
    AwaitReply("/api/tables/500/seat/1/leave", "Seat successfully left. Seat: '1', playerId 7");
    // The model's mode goes along as a query parameter of the request.
    EXPECT_EQ("mode=Game", server.RequestsTo("/api/tables/500/seat/1/leave")[0].Query);
    EXPECT_EQ((std::vector<int32_t>{0, 8, 0}), PlayerIds());
    EXPECT_FALSE(local()->Seat());
    auto left = room->SentWith(NotificationCode::SeatLeft);
    ASSERT_EQ(1u, left.size());
    // Status is false because the player left by itself; a removal by the host sends true.
    const RoomTable expected{{ParameterCode::Element, RoomValue(int32_t{1})},
                             {ParameterCode::Player, RoomValue(int32_t{7})},
                             {ParameterCode::Status, RoomValue(false)},
                             {ParameterCode::Timestamp, RoomValue(int64_t{DateTime::FromUtc(2024, 5, 1, 10, 0, 0).Ticks})}};
    EXPECT_EQ(expected, left[0].Data);
    EXPECT_TRUE(left[0].Reliable);
    EXPECT_FALSE(left[0].SendAll);
    auto notice = Notice(tap.DrainQueued(), Code::PlayerLeftSeat);
    ASSERT_TRUE(notice);
    EXPECT_EQ(mySeat, Param<std::shared_ptr<Seat>>(notice, 0));
    EXPECT_EQ(local(), Param<std::shared_ptr<Player>>(notice, 1));

    // The service kept the player on the seat: nothing is sent.
    room->ClearSent();
    env.Logger->Clear();
    // The reply still has player 8 on seat 2. The request itself succeeded, but the seat isn't
    // free, so there is nothing to tell the others.
    server.Script("/api/tables/500/seat/2/leave", ScriptedReply::Ok(SeatsReply({0, 8, 0})));
    // The seat belongs to somebody else, so player 7 acts as the host here.
    model.SetHostUserId(7);
    EXPECT_TRUE(peerSeat->Leave());
    AwaitReply("/api/tables/500/seat/2/leave", "Seat successfully left. Seat: '2', playerId 8");
    EXPECT_TRUE(room->SentWith(NotificationCode::SeatLeft).empty());
}

// Removing somebody else follows the same path as leaving, but the message is marked as forced and
// the notice says kicked instead of left.
TEST_F(SeatsAndRolesTest, TheHostRemovesAnotherPlayerAndReleasesWhatThatPlayerHeld) {
    model.SetHostUserId(7);
    server.Script("/api/tables/500/seat/2/leave", ScriptedReply::Ok(SeatsReply({7, 0, 0})));
    // The seat menu marks a removal of somebody else as forced.
    LeaveSeatAction(true, peerSeat, false).Execute();
    // The elements released are those of the player being removed, not those of the host who gives
    // the command.
    EXPECT_TRUE(env.Logger->ContainsAny("ReleaseElementsByPlayerAction. Player 'Ann'"));
    AwaitReply("/api/tables/500/seat/2/leave", "Seat successfully left");
    auto left = room->SentWith(NotificationCode::SeatLeft);
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(RoomValue(int32_t{8}), *left[0].Data.Find(ParameterCode::Player));
    // This flag tells the receivers that the player was removed and didn't leave on its own.
    EXPECT_EQ(RoomValue(true), *left[0].Data.Find(ParameterCode::Status));
    auto notice = Notice(tap.DrainQueued(), Code::PlayerKicked);
    ASSERT_TRUE(notice);
    EXPECT_EQ(peer->User(), Param<std::shared_ptr<Player>>(notice, 0));

    // A failed leave changes nothing and sends nothing.
    room->ClearSent();
    server.Script("/api/tables/500/seat/1/leave", ScriptedReply::WithStatus(500));
    mySeat->Leave();
    AwaitReply("/api/tables/500/seat/1/leave", "Failed to leave seat. Seat: '1'");
    // Seat 2 is free from the removal above, and the failed request leaves player 7 on seat 1.
    EXPECT_EQ((std::vector<int32_t>{7, 0, 0}), PlayerIds());
    EXPECT_TRUE(room->SentWith(NotificationCode::SeatLeft).empty());
}

// Runs one message through many combinations of sender, seat, mode and rights. A refused message
// must leave the seat taken and queue nothing; an applied one frees both the seat and its player.
TEST_F(SeatsAndRolesTest, AReceivedLeaveIsAppliedOnlyFromWhoMayFreeThatSeat) {
    const int64_t stamp = DateTime::FromUtc(2024, 5, 1, 9, 0, 0).Ticks;
    struct Case {
        const char* What;
        // The sender's number in the room, not a player id: 2 is player 8 and 3 is player 9.
        int32_t Actor;
        int32_t Position;
        int32_t PlayerId;
        ModelMode Mode;
        bool Managers;
        // 0 stands for no host and is turned into an empty optional below.
        int64_t Host;
        bool Applied;
    };
    // Some rows form pairs that differ in one point. The second and fifth differ in the host
    // alone, the fourth and sixth in the managers' right, and the sixth and seventh in whether the
    // sender has a seat.
    const std::vector<Case> cases = {
        {"a player leaves its own seat", 2, 2, 8, ModelMode::Game, false, 0, true},
        {"a seatless player frees another's seat", 3, 2, 8, ModelMode::Game, false, 0, false},
        {"a player frees another's seat in its own name", 3, 2, 9, ModelMode::Game, false, 0, false},
        {"a seated player frees my seat", 2, 1, 7, ModelMode::Game, false, 0, false},
        {"the host frees another's seat", 3, 2, 8, ModelMode::Game, false, 9, true},
        {"a seated manager frees my seat", 2, 1, 7, ModelMode::Game, true, 0, true},
        {"a seatless manager frees my seat", 3, 1, 7, ModelMode::Game, true, 0, false},
        {"anybody in DemoGame", 3, 1, 7, ModelMode::DemoGame, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // An applied row empties a seat, so both are filled again before the next one.
        // UpdatePlayersSeats then brings the players' own seat links back in line.
        mySeat->SetPlayerId(7);
        peerSeat->SetPlayerId(8);
        model.UpdatePlayersSeats();
        model.SetMode(c.Mode);
        model.Setup()->TableSettings = std::make_shared<GameTableSettings>();
        model.Setup()->TableSettings->AllowManagePlayers = c.Managers;
        model.SetHostUserId(c.Host ? std::optional<int64_t>(c.Host) : std::nullopt);
        tap.DrainQueued();
        // Delivered by sender number, so that a row can pair any sender with any player named in
        // the message.
        room->Deliver(Byte(NotificationCode::SeatLeft), c.Actor,
                      {{ParameterCode::Element, RoomValue(int32_t{c.Position})},
                       {ParameterCode::Player, RoomValue(int32_t{c.PlayerId})},
                       {ParameterCode::Status, RoomValue(c.Actor != 2 && c.PlayerId != 9)},
                       {ParameterCode::Timestamp, RoomValue(stamp)}});
        auto seat = c.Position == 1 ? mySeat : peerSeat;
        EXPECT_EQ(!c.Applied, seat->PlayerId().has_value());
        auto queued = tap.DrainQueued();
        if (!c.Applied) {
            EXPECT_TRUE(queued.empty());
            continue;
        }
        // The link is cleared from both ends: the seat has no player and the player has no seat.
        EXPECT_FALSE(model.PlayerById(c.PlayerId)->Seat());
        EXPECT_EQ(std::vector<std::shared_ptr<Seat>>{seat}, UpdatedSeats(queued));
        // In the applied rows this equals the Status that was sent. The notice follows that flag
        // and not the sender's role: the seated manager frees player 7's seat with false, and it
        // is told as an ordinary leave.
        const bool forced = c.Actor != 2;
        auto notice = Notice(queued, forced ? Code::PlayerKicked : Code::PlayerLeftSeat);
        ASSERT_TRUE(notice);
        // The time sits at index 1 of the kicked notice and at index 2 of the left notice, which
        // names the seat as well.
        EXPECT_EQ(stamp, Param<DateTime>(notice, forced ? 1 : 2).Ticks);
    }
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "frees seat 2 of player 8 without the right to"));
}

// A time of 0 is treated like a missing one: in both cases the receiver's own clock fills in.
TEST_F(SeatsAndRolesTest, AReceivedLeaveWithoutATimeUsesTheReceiversClock) {
    env.ClockSource->SetUtcNowTicks(DateTime::FromUtc(2024, 6, 1, 12, 0, 0).Ticks);
    // The first round sends the key with the value 0, the second leaves the key out.
    for (const auto& stamp : {std::optional<int64_t>(0), std::optional<int64_t>()}) {
        // The first round frees the seat, so player 8 is put back for the second.
        peerSeat->SetPlayerId(8);
        RoomTable data{{ParameterCode::Element, RoomValue(int32_t{2})},
                       {ParameterCode::Player, RoomValue(int32_t{8})},
                       {ParameterCode::Status, RoomValue(false)}};
        if (stamp) data.Set(ParameterCode::Timestamp, RoomValue(*stamp));
        peer->Send(NotificationCode::SeatLeft, data);
        auto notice = Notice(tap.DrainQueued(), Code::PlayerLeftSeat);
        ASSERT_TRUE(notice);
        EXPECT_EQ(DateTime::FromUtc(2024, 6, 1, 12, 0, 0).Ticks, Param<DateTime>(notice, 2).Ticks);
    }
}

// ---- Seat list --------------------------------------------------------------------------------

TEST_F(SeatsAndRolesTest, SeatListCommandsAtATableMergeTheReplyAndSendTheServicesList) {
    // The four commands differ in their path and share the rest: post, merge the reply's list,
    // then send the complete list to the room.
    struct Case {
        const char* Path;
        // A function, because the action must be built when its turn comes: the remove row takes
        // the fourth seat, which exists only after the add row has run.
        std::function<void()> Run;
        std::vector<int> Players;
        std::vector<int> Colors;
    };
    // The rows build on each other. The table grows to four seats, shrinks to three, and is then
    // shuffled twice, first the seats' colours and then the players.
    const std::vector<Case> cases = {
        {"/api/tables/500/seat/add", [&] { AddSeatAction(mySeat).Execute(); }, {7, 8, 0, 0}, {1, 2, 4, 3}},
        {"/api/tables/500/seat/4/remove", [&] { RemoveSeatAction(model.Seats()[3]).Execute(); }, {7, 8, 0}, {1, 2, 4}},
        {"/api/tables/500/seats/shuffle", [&] { ShuffleTableSeatsAction(mySeat).Execute(); }, {7, 8, 0}, {4, 1, 2}},
        {"/api/tables/500/players/shuffle", [&] { ShuffleTablePlayersAction(mySeat).Execute(); }, {0, 7, 8}, {4, 1, 2}},
    };
    size_t sends = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        server.Script(c.Path, ScriptedReply::Ok(SeatsReply(c.Players, c.Colors)));
        // The rows wait for the same log text, so an old line would end the wait before the new
        // reply was handled.
        env.Logger->Clear();
        c.Run();
        AwaitReply(c.Path, "SeatBaseAction successfully completed. Seat: ");
        EXPECT_EQ("POST", server.RequestsTo(c.Path)[0].Method);
        EXPECT_EQ(std::vector<int32_t>(c.Players.begin(), c.Players.end()), PlayerIds());
        EXPECT_EQ(c.Colors.size(), model.Seats().size());
        EXPECT_EQ(static_cast<SeatColor>(c.Colors[0]), model.Seats()[0]->Color());
        auto sent = room->SentWith(NotificationCode::SeatsRefreshed);
        // Messages add up over the rows, so each row must add exactly one.
        ASSERT_EQ(++sends, sent.size());
        std::vector<int32_t> positions;
        // Positions count from 1. The add row gives {1, 2, 3, 4} beside players {7, 8, 0, 0}.
        for (size_t i = 1; i <= c.Players.size(); ++i) positions.push_back(static_cast<int32_t>(i));
        // The list travels as three arrays of equal length, in which one index describes one seat
        // and player 0 means free.
        const RoomTable expected{{ParameterCode::Position, RoomValue(positions)},
                                 {ParameterCode::Color, RoomValue(std::vector<int32_t>(c.Colors.begin(), c.Colors.end()))},
                                 {ParameterCode::Player, RoomValue(std::vector<int32_t>(c.Players.begin(), c.Players.end()))}};
        EXPECT_EQ(expected, sent.back().Data);
        EXPECT_TRUE(sent.back().Reliable);
        EXPECT_FALSE(sent.back().SendAll);
    }

    // A failed request changes nothing and sends nothing; a seat with a hand is not removed.
    server.Script("/api/tables/500/seat/add", ScriptedReply::WithStatus(500));
    AddSeatAction(mySeat).Execute();
    AwaitReply("/api/tables/500/seat/add", "Failed to change the seats (AddSeat). Seat: '1'");
    EXPECT_EQ(3u, model.Seats().size());
    auto card = PlaceElement<Card>(GameElementType::Cards, 31);
    // A card in the hand is what blocks the removal. The command gives up before it posts, so no
    // request may appear.
    mySeat->AddElementsInternal(std::vector<std::shared_ptr<Element>>{card});
    RemoveSeatAction(mySeat).Execute();
    test::PumpFor(20);
    EXPECT_TRUE(server.RequestsTo("/api/tables/500/seat/1/remove").empty());
    // Neither the failed add nor the blocked removal has sent a list, so the total from the loop
    // still holds.
    EXPECT_EQ(sends, room->SentWith(NotificationCode::SeatsRefreshed).size());
}

// The receiver matches seats by the positions in the list and adds or removes seats until its
// table agrees.
TEST_F(SeatsAndRolesTest, AReceivedSeatListAddsMissingSeatsAtTheirOwnPositionAndColour) {
    // A list is accepted from the host, so the peer gets that role before it sends.
    model.SetHostUserId(8);
    // A gap: position 6 follows 3.
    peer->Send(NotificationCode::SeatsRefreshed,
               {{ParameterCode::Position, RoomValue(std::vector<int32_t>{1, 2, 3, 6})},
                {ParameterCode::Color, RoomValue(std::vector<int32_t>{1, 5, 4, 6})},
                {ParameterCode::Player, RoomValue(std::vector<int32_t>{0, 8, 9, 7})}});
    ASSERT_EQ(4u, model.Seats().size());
    auto added = model.Seats()[3];
    // The new seat is fourth in the model but keeps position 6 from the message; index and
    // position are not the same thing.
    EXPECT_EQ(6, added->PositionNo());
    EXPECT_EQ(SeatColor::Purple, added->Color());
    // Player 7 moves from seat 1 to the added seat, and player 9 gets its first one.
    EXPECT_EQ((std::vector<int32_t>{0, 8, 9, 7}), PlayerIds());
    auto queued = tap.DrainQueued();
    // Only a seated seat's colour change is told, naming its player and both colours.
    ASSERT_EQ(std::vector<Code>{Code::PlayerChangedColor}, Notices(queued));
    auto notice = Notice(queued, Code::PlayerChangedColor);
    EXPECT_EQ(peer->User(), Param<std::shared_ptr<Player>>(notice, 0));
    // The new colour comes before the old one. Seat 2 went from Red to White, while seats 1 and 3
    // were sent with the colours they already had.
    EXPECT_EQ(SeatColor::White, Param<SeatColor>(notice, 1));
    EXPECT_EQ(SeatColor::Red, Param<SeatColor>(notice, 2));
    // The refresh is queued last, so the colour notice is ahead of it.
    EXPECT_EQ("Model.Seats.Refreshed", Names(queued).back());

    // A shorter list removes the surplus seats with the highest positions.
    peer->Send(NotificationCode::SeatsRefreshed, {{ParameterCode::Position, RoomValue(std::vector<int32_t>{1, 2})},
                                                  {ParameterCode::Color, RoomValue(std::vector<int32_t>{1, 5})},
                                                  {ParameterCode::Player, RoomValue(std::vector<int32_t>{7, 8})}});
    // Positions 3 and 6 are gone. Player 7, who sat on position 6, is back on seat 1 because the
    // list says so.
    EXPECT_EQ((std::vector<int32_t>{7, 8}), PlayerIds());
    EXPECT_EQ(mySeat, local()->Seat());
}

// A player this client has not met (it took its seat through the service) is loaded on first
// sight, joins its seat and has the seat announced again; every player follows its seat.
TEST_F(SeatsAndRolesTest, ASeatListLoadsAPlayerItNamesOnFirstSightAndMovesThePlayersWithTheirSeats) {
    model.SetHostUserId(8);
    // Player 42 is unknown to the model, so its data has to come from the service.
    server.Script("/api/users/42", ScriptedReply::Ok(R"({"User":{"Id":42,"DisplayName":"Cem"}})"));
    peer->Send(NotificationCode::SeatsRefreshed, {{ParameterCode::Position, RoomValue(std::vector<int32_t>{1, 2, 3})},
                                                  {ParameterCode::Color, RoomValue(std::vector<int32_t>{1, 2, 4})},
                                                  {ParameterCode::Player, RoomValue(std::vector<int32_t>{8, 42, 7})}});
    // Checked before any pumping: the known players move at once and don't wait for player 42 to
    // load.
    EXPECT_EQ(freeSeat, local()->Seat());
    EXPECT_EQ(SeatColor::Green, local()->Color());
    EXPECT_EQ(mySeat, peer->User()->Seat());
    ASSERT_TRUE(test::PumpUntil([&] { return model.PlayerById(42) != nullptr; }));
    // Goes on a little after the player appears, so that the steps following the load, such as the
    // seat event, can finish.
    test::PumpFor(5);
    auto cem = model.PlayerById(42);
    EXPECT_EQ("Cem", cem->DisplayName());
    EXPECT_EQ(peerSeat, cem->Seat());
    EXPECT_EQ(SeatColor::Red, cem->Color());
    auto updated = UpdatedSeats(tap.DrainQueued());
    // This one event belongs to the player that was loaded late. The moves of players 7 and 8
    // queue no seat event of their own.
    ASSERT_EQ(1u, updated.size());
    EXPECT_EQ(cem, updated[0]->Player());
}

// Two checks stand before the merge, the sender's right and the content. A list that fails either
// is dropped as a whole, not applied in part.
TEST_F(SeatsAndRolesTest, ASeatListIsTakenOnlyFromTheHostOrAManagerAndOnlyWhole) {
    // Sent twice: first by the peer without any right, where it is refused, and at the end by a
    // manager, where it is applied.
    const RoomTable list{{ParameterCode::Position, RoomValue(std::vector<int32_t>{1, 2})},
                         {ParameterCode::Color, RoomValue(std::vector<int32_t>{3, 2})},
                         {ParameterCode::Player, RoomValue(std::vector<int32_t>{8, 0})}};
    peer->Send(NotificationCode::SeatsRefreshed, list);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "only the table's host or a player who may manage players"));
    struct Case {
        const char* What;
        RoomTable Data;
        const char* Logged;
    };
    // With the peer as host the sender check passes, so the rows below fail on their content.
    model.SetHostUserId(8);
    // 30, 67 and 20 stand here for the keys that the list above names Position, Color and Player.
    // An empty list is refused as well and would not clear the table.
    const std::vector<Case> cases = {
        {"lengths differ",
         {{30, RoomValue(std::vector<int32_t>{1, 2})}, {67, RoomValue(std::vector<int32_t>{3})}, {20, RoomValue(std::vector<int32_t>{8, 0})}},
         "2 positions, 1 colours and 2 players"},
        {"an unknown colour",
         {{30, RoomValue(std::vector<int32_t>{1})}, {67, RoomValue(std::vector<int32_t>{12})}, {20, RoomValue(std::vector<int32_t>{8})}},
         "unknown seat colour 12"},
        {"no seats at all",
         {{30, RoomValue(std::vector<int32_t>{})}, {67, RoomValue(std::vector<int32_t>{})}, {20, RoomValue(std::vector<int32_t>{})}},
         "key 30"},
        {"no players", {{30, RoomValue(std::vector<int32_t>{1})}, {67, RoomValue(std::vector<int32_t>{1})}}, "key 20 is missing"},
    };
    for (const auto& c : cases) {
        peer->Send(NotificationCode::SeatsRefreshed, c.Data);
        EXPECT_TRUE(env.Logger->ContainsAny(c.Logged)) << c.What;
    }
    EXPECT_EQ((std::vector<int32_t>{7, 8, 0}), PlayerIds());
    EXPECT_EQ(SeatColor::Blue, mySeat->Color());
    // Nothing has been read from the tap so far, so this covers the first refused list as well as
    // the rows.
    EXPECT_TRUE(tap.DrainQueued().empty());

    // A manager's list is taken.
    model.SetHostUserId(std::nullopt);
    AllowManagePlayers();
    // Player 9 has no seat, and its list is taken all the same. That differs from a leave message,
    // where a manager must be seated to free another's seat.
    third->Send(NotificationCode::SeatsRefreshed, list);
    // The list has two seats, so the third is removed and player 7 ends up without one.
    EXPECT_EQ((std::vector<int32_t>{8, 0}), PlayerIds());
    EXPECT_EQ(SeatColor::Yellow, mySeat->Color());
}

// ---- Colours and cameras ----------------------------------------------------------------------

TEST_F(SeatsAndRolesTest, AColourChangeAtATableAsksTheServiceAndSendsTheSeatList) {
    // Neither host nor allowed by the table: nothing happens.
    EXPECT_TRUE(peerSeat->SetColor(SeatColor::Yellow));
    // SetColor returned true although no request follows, so its result doesn't tell whether the
    // player may change this colour.
    test::PumpFor(20);
    EXPECT_EQ(0u, server.RequestCount());

    model.SetHostUserId(7);
    // Two replies for the two requests of this test. Both say Yellow for seat 2, which is what
    // makes the second change come to nothing.
    server.Script("/api/tables/500/seat/2/color",
                  {ScriptedReply::Ok(SeatsReply({7, 8, 0}, {1, 3, 4})), ScriptedReply::Ok(SeatsReply({7, 8, 0}, {1, 3, 4}))});
    peerSeat->SetColor(SeatColor::Yellow);
    AwaitReply("/api/tables/500/seat/2/color", "Seat successfully changed color. Seat: '2'");
    // The colour goes out as its number, and 3 is Yellow.
    EXPECT_EQ(Json::parse(R"({"Color":3})"), Json::parse(server.RequestsTo("/api/tables/500/seat/2/color")[0].Body));
    EXPECT_EQ(SeatColor::Yellow, peerSeat->Color());
    auto queued = tap.DrainQueued();
    auto notice = Notice(queued, Code::PlayerChangedColor);
    ASSERT_TRUE(notice);
    // The player named is the one who made the change.
    EXPECT_EQ(local(), Param<std::shared_ptr<Player>>(notice, 0));
    // The new colour stands before the old one, in the same order as for a received list.
    EXPECT_EQ(SeatColor::Yellow, Param<SeatColor>(notice, 1));
    EXPECT_EQ(SeatColor::Red, Param<SeatColor>(notice, 2));
    // A colour change has no message of its own here: the others get the whole seat list.
    ASSERT_EQ(1u, room->SentWith(NotificationCode::SeatsRefreshed).size());

    // The service kept the colour the command started from: no notice, the list is still sent.
    env.Logger->Clear();
    // White is asked for, but the reply says Yellow, the colour the seat already has. Comparing
    // before and after gives no difference, so there is no notice.
    ChangeSeatColorAction(peerSeat, SeatColor::White).Execute();
    AwaitReply("/api/tables/500/seat/2/color", "Seat successfully changed color");
    EXPECT_FALSE(Notice(tap.DrainQueued(), Code::PlayerChangedColor));
    EXPECT_EQ(2u, room->SentWith(NotificationCode::SeatsRefreshed).size());
}

// In this mode the colours are changed in the model alone. A colour in use is not refused: its
// holder gets the chooser's old colour, so no two seats end up alike.
TEST_F(SeatsAndRolesTest, InSetupModeColoursChangeLocallyAndSwapWithTheSeatThatHadThem) {
    model.SetMode(ModelMode::Setup);
    struct Case {
        SeatColor Chosen;
        std::vector<SeatColor> Colors;
        // The number of seat events: none without a change, one for a free colour and two for a
        // swap.
        size_t Updates;
    };
    // The rows build on each other. Seat 2 is White when it picks Blue in the last row, so seat 1
    // receives White and not the original Red.
    const std::vector<Case> cases = {
        {SeatColor::Red, {SeatColor::Blue, SeatColor::Red, SeatColor::Green}, 0},    // its own colour
        {SeatColor::White, {SeatColor::Blue, SeatColor::White, SeatColor::Green}, 1},  // a free colour
        {SeatColor::Blue, {SeatColor::White, SeatColor::Blue, SeatColor::Green}, 2},   // taken: swapped
    };
    for (const auto& c : cases) {
        ChangeSeatColorAction(peerSeat, c.Chosen).Execute();
        EXPECT_EQ(c.Colors, (std::vector<SeatColor>{mySeat->Color(), peerSeat->Color(), freeSeat->Color()}))
            << EnumName(c.Chosen);
        EXPECT_EQ(c.Updates, UpdatedSeats(tap.DrainQueued()).size()) << EnumName(c.Chosen);
    }
    test::PumpFor(10);
    EXPECT_EQ(0u, server.RequestCount());
    // Neither the service nor the room hears of these changes.
    EXPECT_TRUE(room->Sent().empty());
}

// Outside setup mode the command neither changes the seat nor sends a request.
TEST_F(SeatsAndRolesTest, ASeatsDefaultViewIsSavedInTheSetupOnlyInSetupMode) {
    // This id becomes part of the path the view is saved under.
    model.Setup()->PublicId = 44;
    auto view = std::make_shared<CameraSettings>(Vector3{1, 2, 3}, 30, 5, 0);
    SaveSeatCameraSettingsAction(peerSeat, view).Execute();  // Game mode
    test::PumpFor(20);
    EXPECT_EQ(0u, server.RequestCount());
    // Compares the objects themselves, so a seat that had taken over this view would be noticed.
    EXPECT_NE(view, peerSeat->DefaultCamera());

    model.SetMode(ModelMode::Setup);
    // The replies are used in turn: the first save succeeds and the second fails.
    server.Script("/api/setups/44/seat/2/camera/save", {ScriptedReply::Ok(), ScriptedReply::WithStatus(500)});
    SaveSeatCameraSettingsAction(peerSeat, view).Execute();
    // Checked before the reply is awaited: the seat takes the view at once and doesn't wait for
    // the service.
    EXPECT_EQ(view, peerSeat->DefaultCamera());
    AwaitReply("/api/setups/44/seat/2/camera/save", "Camera settings successfully saved for seat. Seat: 'Red'");
    const auto body = Json::parse(server.RequestsTo("/api/setups/44/seat/2/camera/save")[0].Body);
    // The settings are a JSON text inside the JSON body, so they have to be parsed a second time.
    EXPECT_EQ(Json::parse(CameraSettingsExtension::ToJson(*view)), Json::parse(body.at("Settings").get<std::string>()));
    EXPECT_EQ(std::vector<Code>{Code::CameraSaved}, Notices(tap.DrainQueued()));

    SaveSeatCameraSettingsAction(peerSeat, std::make_shared<CameraSettings>()).Execute();
    AwaitReply("/api/setups/44/seat/2/camera/save", "Failed to save camera settings for seat. Seat: 'Red'");
    // The failure is told through a notice of its own, so the user learns of it in either case.
    EXPECT_EQ(std::vector<Code>{Code::CameraSaveFailed}, Notices(tap.DrainQueued()));
}

// The mode decides what happens to a view beyond storing it with the player: saved through the
// service, just announced, or kept without a notice.
TEST_F(SeatsAndRolesTest, APlayersPresetIsStoredAndSavedByMode) {
    auto view = std::make_shared<CameraSettings>(Vector3{4, 5, 6}, 10, 2, 90);
    struct Case {
        ModelMode Mode;
        bool Seated;
        int32_t Index;
        bool Stored;
        bool Saved;
        bool Notified;
    };
    // In the rows with a valid index, Game saves, Demo and DemoGame announce without saving, and
    // Preview stores silently. Index 9 lies past the end and -1 before the start, so even in Game
    // mode they do nothing.
    const std::vector<Case> cases = {
        {ModelMode::Demo, true, 2, true, false, true},      {ModelMode::Game, true, 3, true, true, true},
        {ModelMode::DemoGame, false, 4, true, false, true}, {ModelMode::Preview, true, 5, true, false, false},
        {ModelMode::Game, true, 9, false, false, false},    {ModelMode::Game, true, -1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Mode) + " " + std::to_string(c.Index));
        model.SetMode(c.Mode);
        // The DemoGame row has no seat, which shows that a preset belongs to the player and can be
        // stored without one.
        local()->SetSeat(c.Seated ? mySeat : nullptr);
        // Earlier rows may have saved already, so rows that must not save compare with this count.
        const size_t before = server.RequestsTo("/api/tables/500/players/current/cameras/save").size();
        env.Logger->Clear();
        SavePlayerCameraSettingsAction(local(), c.Index, view, true).Execute();
        auto presets = local()->CameraPresets();
        // The range is checked before the list is read, because two rows use an index outside it.
        // The comparison asks for the very same object.
        const bool stored = c.Index >= 0 && c.Index < static_cast<int32_t>(presets->size()) &&
                            (*presets)[static_cast<size_t>(c.Index)] == view;
        EXPECT_EQ(c.Stored, stored);
        if (c.Saved) {
            EXPECT_TRUE(Notices(tap.DrainQueued()).empty());  // only once the save answered
            AwaitReply("/api/tables/500/players/current/cameras/save", "Camera settings successfully saved for player");
            auto saved = server.RequestsTo("/api/tables/500/players/current/cameras/save").back();
            // The body holds the presets as a JSON text, and as a whole list, so the new view is
            // looked up at its index.
            auto presetsSent = Json::parse(Json::parse(saved.Body).at("Settings").get<std::string>());
            EXPECT_EQ(Json::parse(CameraSettingsExtension::ToJson(*view)), presetsSent.at(c.Index));
        } else {
            test::PumpFor(10);
            EXPECT_EQ(before, server.RequestsTo("/api/tables/500/players/current/cameras/save").size());
        }
        // Shared by both branches: for a saved view the notice is there by now, and otherwise it
        // was queued without a reply.
        auto notices = Notices(tap.DrainQueued());
        EXPECT_EQ(c.Notified ? std::vector<Code>{Code::PlayerCameraSaved} : std::vector<Code>{}, notices);
    }
}

// ---- Host and master --------------------------------------------------------------------------

TEST_F(SeatsAndRolesTest, PromotingAPlayerMakesItHostHereAndTellsTheOthers) {
    // The local player starts as host, so that it has the role to hand over.
    model.SetHostUserId(7);
    // The reply brings a new display name for player 8, which shows whether the reply's players
    // are used.
    server.Script("/api/tables/500/delegatehost/8",
                  ScriptedReply::Ok(R"({"Players":[{"UserId":8,"DisplayName":"Ann B."}]})"));
    peer->User()->PromoteToHost();
    // The two blanks belong to the logged text and must stay for the search to match.
    AwaitReply("/api/tables/500/delegatehost/8", "Player successfully  promoted to host. PlayerId: '8'");
    EXPECT_EQ(std::optional<int64_t>(8), model.HostUserId());
    // The name comes from the merged reply; before it, player 8 was called "Ann".
    EXPECT_EQ("Ann B.", model.HostUserName());
    EXPECT_TRUE(peer->User()->Host());
    EXPECT_FALSE(local()->Host());
    auto sent = room->SentWith(NotificationCode::PlayerPromoteToHost);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((RoomTable{{ParameterCode::Player, RoomValue(int32_t{8})}}), sent[0].Data);
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    auto queued = tap.DrainQueued();
    auto notice = Notice(queued, Code::HostTransfered);
    ASSERT_TRUE(notice);
    // The new host comes first and the previous one second.
    EXPECT_EQ(peer->User(), Param<std::shared_ptr<Player>>(notice, 0));
    EXPECT_EQ(local(), Param<std::shared_ptr<Player>>(notice, 1));
    // Both seats are announced since the role changed on both, the new host's first.
    EXPECT_EQ((std::vector<std::shared_ptr<Seat>>{peerSeat, mySeat}), UpdatedSeats(queued));

    // A failed delegation leaves the host as it was.
    server.Script("/api/tables/500/delegatehost/9", ScriptedReply::WithStatus(500));
    // Player 9 is asked for next, and the error reply must not move the role that player 8 now
    // holds.
    third->User()->PromoteToHost();
    AwaitReply("/api/tables/500/delegatehost/9", "Failed to delegate host. PlayerId: '9'");
    EXPECT_EQ(std::optional<int64_t>(8), model.HostUserId());
}

// Whoever holds the role at that moment may pass it on, so the accepted sender changes during the
// test: first player 8, then player 9.
TEST_F(SeatsAndRolesTest, AReceivedPromotionIsTakenOnlyFromTheHost) {
    model.SetHostUserId(8);
    // Player 9 names itself but isn't the host, so the message has no effect and queues nothing.
    third->Send(NotificationCode::PlayerPromoteToHost, {{ParameterCode::Player, RoomValue(int32_t{9})}});
    EXPECT_EQ(std::optional<int64_t>(8), model.HostUserId());
    EXPECT_TRUE(tap.DrainQueued().empty());

    // The host hands the role to a seatless player: only the previous host's seat is updated.
    peer->Send(NotificationCode::PlayerPromoteToHost, {{ParameterCode::Player, RoomValue(int32_t{9})}});
    EXPECT_EQ(std::optional<int64_t>(9), model.HostUserId());
    // The message carries just the id; the name is looked up among the players known here.
    EXPECT_EQ("Bob", model.HostUserName());
    auto queued = tap.DrainQueued();
    // Player 9 has no seat that could be announced, which leaves the seat of player 8.
    EXPECT_EQ(std::vector<std::shared_ptr<Seat>>{peerSeat}, UpdatedSeats(queued));
    auto notice = Notice(queued, Code::HostTransfered);
    ASSERT_TRUE(notice);
    EXPECT_EQ(third->User(), Param<std::shared_ptr<Player>>(notice, 0));
    EXPECT_EQ(peer->User(), Param<std::shared_ptr<Player>>(notice, 1));

    // Without key 20 the host clears the role: no transfer notice.
    third->Send(NotificationCode::PlayerPromoteToHost, {{ParameterCode::Element, RoomValue(int32_t{1})}});
    // Accepted because player 9 became host through the previous message. The name is cleared
    // together with the id.
    EXPECT_FALSE(model.HostUserId());
    EXPECT_EQ("", model.HostUserName());
    EXPECT_TRUE(Notices(tap.DrainQueued()).empty());
}

// A player can claim the role for itself or give up its own, but can't assign it to somebody else
// or take it away from another.
TEST_F(SeatsAndRolesTest, AMasterAnnouncementIsTakenOnlyForItsSender) {
    MakeMaster(local());
    // Player 8 names player 9, so neither of them becomes master and the local player keeps the
    // role.
    peer->Send(NotificationCode::MasterChanged, {{ParameterCode::Player, RoomValue(int32_t{9})}});
    EXPECT_TRUE(local()->IsMaster());
    EXPECT_FALSE(third->User()->IsMaster());
    // 0 gives the role up, but player 8 doesn't hold it yet, so the local player stays master.
    peer->Send(NotificationCode::MasterChanged, {{ParameterCode::Player, RoomValue(int32_t{0})}});
    EXPECT_TRUE(local()->IsMaster());

    // Sender and named player are the same here, so the claim counts, and the previous master
    // loses the role in the same step.
    peer->Send(NotificationCode::MasterChanged, {{ParameterCode::Player, RoomValue(int32_t{8})}});
    EXPECT_TRUE(peer->User()->IsMaster());
    EXPECT_FALSE(local()->IsMaster());
    // The same message as before, now from the master itself, and this time it clears the role.
    peer->Send(NotificationCode::MasterChanged, {{ParameterCode::Player, RoomValue(int32_t{0})}});
    EXPECT_FALSE(peer->User()->IsMaster());

    // This client's own announcement goes to everybody and comes back to it.
    mySeat->SetPlayerId(7);
    // The seat link and the online status are in place before this client claims the role.
    model.UpdatePlayersSeats();
    local()->SetStatus(PlayerStatus::Online);
    model.InitializeMasterClient();
    auto sent = room->SentWith(NotificationCode::MasterChanged);
    // More than one announcement may have gone out by now; the last one is looked at, and the list
    // must not be empty for that.
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent.back().SendAll);
    EXPECT_TRUE(local()->IsMaster());
    EXPECT_FALSE(peer->User()->IsMaster());
}

}  // namespace
}  // namespace cv
