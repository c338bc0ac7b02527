/*
 * Checks who holds the master role at a table and how players join, leave and are announced, by
 * driving the shared Model and reading back its state, events, log lines and recorded messages.
 * The election cases form a table: a case is replayed from the viewpoint of its members in turn,
 * rebuilding the room, firing one trigger and asking whether that client made itself master.
 * Adding up the answers shows whether the clients agree without talking to one another. Since the
 * model is one shared instance, the setup steps run first and their traces are dropped before the
 * step under test.
 */
#include <gtest/gtest.h>

#include "commands/seat/MasterChangedNotification.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/ReadWriteLockExtension.h"
#include "model/players/Seat.h"
#include "model/ModelTestSupport.h"
#include "service/records/SeatRecords.h"
#include "service/records/TablePlayer.h"

namespace cv {
namespace {

class PlayersTest : public ::testing::Test {
protected:
    // The model gets the recording connection first; processing the queue then delivers events
    // still waiting, so a tap opened by a test starts with an empty queue.
    void SetUp() override {
        connection = GameConnection::Make<test::RecordingConnection>();
        model.SetConnection(connection);
        EventManager::Instance().ProcessQueue();
    }
    // Declared before the model reference because members are initialized in order: the clock,
    // random source and logger are in place when Model::Instance() is first reached.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<test::RecordingConnection> connection;
};

// ---- The election --------------------------------------------------------------------------

struct Member {
    int32_t UserId;
    // The member's number in the room, passed to the model as its network id. The election
    // compares this number, not the user id.
    int32_t Actor;
    int32_t SeatPosition;  // 0: not seated
    bool Online;
    // Whether the member joins already marked as master.
    bool Flagged;
};

// The ways a client comes to run the election. Whatever the way, the result has to follow the same
// rule.
enum class Trigger { Election, Relist, LeaveOf, StandUp };

struct ElectionCase {
    const char* Name;
    ModelMode Mode;
    PlayMode Play;
    std::vector<Member> Members;
    Trigger When;
    // Stays 0 for the triggers that concern no single member.
    int32_t TriggerUser;     // the member that leaves or stands up
    int32_t ExpectedMaster;  // user id, 0 for nobody
};

class ElectionTest : public PlayersTest, public ::testing::WithParamInterface<ElectionCase> {
protected:
    // Rebuilds the room as the client of `me` sees it.
    void BuildPerspective(const ElectionCase& c, const Member& me) {
        // The same model instance served the previous viewpoint, so its players, seats and flags
        // have to go first.
        model.Clear();
        model.SetMode(c.Mode);
        model.SetContentId(100);
        Config::Instance().SetPlayMode(c.Play);
        // Must come before the joins: the join of `me` then meets the local player under its own
        // id and updates it in place instead of adding a second player.
        model.UpdateCurrentPlayerId(me.UserId);
        for (const auto& m : c.Members) {
            model.JoinNetworkPlayer(m.UserId, "P" + std::to_string(m.UserId), m.Actor, "", ClientPlatformType::Android,
                                    m.Flagged, 0);
            // A network join turns a player online, so an offline member is joined first and set
            // offline afterwards.
            if (!m.Online) model.PlayerById(m.UserId)->SetStatus(PlayerStatus::Offline);
        }
        // Indexed by position minus one, so position 1 is Blue and position 3 Yellow. Five colours
        // are listed, so a case must not use a position above 5.
        SeatColor colors[] = {SeatColor::Blue, SeatColor::Red, SeatColor::Yellow, SeatColor::Green, SeatColor::White};
        // Seats come in a second pass, when the players they refer to exist.
        for (const auto& m : c.Members)
            if (m.SeatPosition > 0)
                model.AddSeat(m.SeatPosition, colors[m.SeatPosition - 1], nullptr, nullptr, 0, m.UserId);
        // Joining and seating may send and log as well. Dropping that here leaves only the
        // trigger's effects to be counted.
        connection->SentMessages.clear();
        env.Logger->Clear();
    }

    void RunTrigger(const ElectionCase& c) {
        switch (c.When) {
            case Trigger::Election:
                model.InitializeMasterClient();
                break;
            // The actor numbers are known by now, so listing them again must neither add players
            // nor disturb the flags. The empty names keep the stored ones.
            case Trigger::Relist:
                // The room lists its members again; then the election runs.
                for (const auto& m : c.Members)
                    if (m.Online)
                        model.JoinNetworkPlayer(m.UserId, "", m.Actor, "", ClientPlatformType::Android, m.Flagged, 0);
                model.InitializeMasterClient();
                break;
            case Trigger::LeaveOf: {
                // LeavePlayer expects the actor number, not the user id: for user 11 in the cases
                // below that is 1.
                auto leaver = model.PlayerById(c.TriggerUser);
                model.LeavePlayer(leaver->NetworkId());  // runs the election itself
                break;
            }
            case Trigger::StandUp: {
                // A seat command applies the service's new seat list, then runs the election.
                std::vector<GameTableSeat> seats;
                for (const auto& seat : model.Seats()) {
                    GameTableSeat entry;
                    entry.Position = seat->PositionNo();
                    entry.Color = seat->Color();
                    // Leaving the player out frees the seat but keeps its position and colour.
                    // When user 11 stands up from seat 1, the list still holds seat 1, now empty,
                    // and user 11 remains in the room, so the election has to notice that the old
                    // master no longer sits.
                    if (seat->PlayerId() != c.TriggerUser) entry.PlayerId = seat->PlayerId();
                    seats.push_back(entry);
                }
                model.InitializeSeats(seats);
                model.InitializeMasterClient();
                break;
            }
        }
    }
};

// Plays one case from the viewpoint of its members in turn. The per-client checks name who must be
// master, and the sum after the loop shows that no two clients claimed the role.
TEST_P(ElectionTest, EveryClientElectsTheSameMaster) {
    const auto& c = GetParam();
    int masters = 0;
    for (const auto& me : c.Members) {
        if (c.When == Trigger::LeaveOf && me.UserId == c.TriggerUser) continue;  // gone from the room
        SCOPED_TRACE(std::string(c.Name) + ", seen by user " + std::to_string(me.UserId));
        BuildPerspective(c, me);
        RunTrigger(c);
        bool isMaster = model.CurrentPlayer()->IsMaster();
        EXPECT_EQ(isMaster, me.UserId == c.ExpectedMaster);
        masters += isMaster ? 1 : 0;

        // A new master announces itself once (to everybody, itself included); a master that
        // was already flagged and still qualifies does not announce again.
        auto announcements = connection->SentWithCode(MasterChangedNotification::Code);
        // A flag counts as kept only while its holder is online and seated. In the case where user
        // 13 is flagged on seat 3, user 13 stays master silently; where the flagged user 11 is
        // offline, user 12 takes over and has to announce it. Standing up is excluded because the
        // flagged member is the one who gives up the seat there.
        bool keptFlag = me.Flagged && me.Online && me.SeatPosition > 0 && c.When != Trigger::StandUp;
        bool localOnly = c.Mode == ModelMode::Preview || c.Mode == ModelMode::Setup ||
                         (c.Mode == ModelMode::Demo && c.Play != PlayMode::Online);
        // The one-device modes announce even when the flag was already set, so a kept flag does
        // not silence them.
        if (isMaster && (!keptFlag || localOnly)) {
            // An assertion rather than an expectation, because the lines below index the first
            // message and must not run on an empty list.
            ASSERT_EQ(announcements.size(), 1u);
            // The message carries the user id, although the election compares actor numbers.
            EXPECT_EQ(announcements[0].Data.TryGet<int32_t>(MasterChangedNotification::PlayerKey), me.UserId);
            EXPECT_TRUE(announcements[0].Reliable);
            EXPECT_TRUE(announcements[0].SendAll);
        } else {
            EXPECT_TRUE(announcements.empty());
        }
        // The log line serves as evidence of the release. It has to appear on the master's client
        // and be absent on the others, otherwise the departed player's elements would be released
        // more than once.
        if (c.When == Trigger::LeaveOf) {
            // Only the master releases what the departed player held.
            EXPECT_EQ(env.Logger->ContainsAny("ReleaseElementsByPlayerAction. Player 'P" +
                                              std::to_string(c.TriggerUser) + "'"),
                      isMaster);
        }
    }
    bool localOnly = c.Mode == ModelMode::Preview || c.Mode == ModelMode::Setup ||
                     (c.Mode == ModelMode::Demo && c.Play != PlayMode::Online);
    if (!localOnly) {
        // With nobody expected, the id 0 matches no member, so the clients all answer no and the
        // sum is 0. In the one-device modes each client is its own master, so the sum would say
        // nothing.
        EXPECT_EQ(masters, c.ExpectedMaster ? 1 : 0);
    }
}

// The fields are user id, actor number, seat position, online and flagged: the second entry is
// user 12 with actor 2 on seat 2.
const std::vector<Member> ThreeSeated = {{11, 1, 1, true, false}, {12, 2, 2, true, false}, {13, 3, 3, true, false}};

// The expected master follows one rule: a flagged member who is seated and online stays, otherwise
// the lowest actor among the seated online members is chosen, otherwise nobody. So a flagged user
// 13 wins over user 11 with actor 1, while an unseated user 11 loses to user 12 despite the lower
// actor number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElectionTest,
    ::testing::Values(
        ElectionCase{"lowest seated online actor", ModelMode::Game, PlayMode::Online, ThreeSeated, Trigger::Election, 0, 11},
        ElectionCase{"a spectator with the lowest actor is passed over", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 0, true, false}, {12, 2, 1, true, false}, {13, 3, 2, true, false}}, Trigger::Election, 0, 12},
        ElectionCase{"a flagged seated online master stays", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 1, true, false}, {12, 2, 2, true, false}, {13, 3, 3, true, true}}, Trigger::Election, 0, 13},
        ElectionCase{"an offline flagged master is replaced", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 1, false, true}, {12, 2, 2, true, false}, {13, 3, 3, true, false}}, Trigger::Election, 0, 12},
        ElectionCase{"nobody seated and online", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 0, true, false}, {12, 2, 1, false, false}}, Trigger::Election, 0, 0},
        ElectionCase{"the same after the members are listed again", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 1, true, false}, {12, 2, 2, true, true}, {13, 3, 3, true, false}}, Trigger::Relist, 0, 12},
        ElectionCase{"the master leaves the room", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 1, true, true}, {12, 2, 2, true, false}, {13, 3, 3, true, false}}, Trigger::LeaveOf, 11, 12},
        ElectionCase{"a player who is not master leaves", ModelMode::DemoGame, PlayMode::Online,
                     {{11, 1, 1, true, true}, {12, 2, 2, true, false}, {13, 3, 3, true, false}}, Trigger::LeaveOf, 13, 11},
        ElectionCase{"the master stands up but stays in the room", ModelMode::Game, PlayMode::Online,
                     {{11, 1, 1, true, true}, {12, 2, 2, true, false}, {13, 3, 3, true, false}}, Trigger::StandUp, 11, 12},
        ElectionCase{"demo in online play follows the room rule", ModelMode::Demo, PlayMode::Online, ThreeSeated,
                     Trigger::Election, 0, 11},
        ElectionCase{"undefined mode follows the room rule", ModelMode::Undefined, PlayMode::Online, ThreeSeated,
                     Trigger::Election, 0, 11}));

// In the one-device modes every client's local player is master, seated or not.
TEST_F(PlayersTest, LocalModesMakeTheLocalPlayerMaster) {
    struct Case {
        ModelMode Mode;
        PlayMode Play;
    };
    // Preview and Setup are paired with online play to show that the mode alone decides there.
    // Demo is local only outside online play, hence its two rows with other play modes.
    const Case cases[] = {{ModelMode::Preview, PlayMode::Online},
                          {ModelMode::Setup, PlayMode::Online},
                          {ModelMode::Demo, PlayMode::HotSeat},
                          {ModelMode::Demo, PlayMode::Solo}};
    for (const auto& c : cases) {
        // The flag set by the previous case would otherwise satisfy the check even if the election
        // did nothing.
        model.CurrentPlayer()->SetIsMaster(false);
        model.SetMode(c.Mode);
        Config::Instance().SetPlayMode(c.Play);
        connection->SentMessages.clear();
        model.InitializeMasterClient();
        EXPECT_TRUE(model.CurrentPlayer()->IsMaster()) << EnumName(c.Mode);
        EXPECT_EQ(connection->SentWithCode(MasterChangedNotification::Code).size(), 1u);
    }
    // Unlike the messages, this counter is not reset in the loop: four cases with one sync apiece
    // give 4.
    EXPECT_EQ(connection->PropertySyncs, 4);
}

// Apply returns whether the announcement was taken. Cy starts out flagged but has no seat, so the
// receiver's own election does not support Cy and gives the role to Bo.
TEST_F(PlayersTest, MasterChangedIsAppliedOnlyFromTheAnnouncedPlayer) {
    model.SetMode(ModelMode::Game);
    model.JoinNetworkPlayer(2, "Bo", 2, "", ClientPlatformType::Android, false, 0);
    model.JoinNetworkPlayer(3, "Cy", 3, "", ClientPlatformType::Android, true, 0);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 2);  // Bo, whom the election gives
    auto bo = model.PlayerById(2);
    auto cy = model.PlayerById(3);
    // Cy claims that Bo is master: refused, nothing changes.
    EXPECT_FALSE(MasterChangedNotification::Apply(&model, cy.get(), 2));
    EXPECT_TRUE(cy->IsMaster());
    EXPECT_FALSE(bo->IsMaster());
    // Bo announces itself: every mark is cleared and Bo is master.
    EXPECT_TRUE(MasterChangedNotification::Apply(&model, bo.get(), 2));
    EXPECT_TRUE(bo->IsMaster());
    EXPECT_FALSE(cy->IsMaster());
    // No sender; an id 0 (which only clears) from anybody but the master.
    EXPECT_FALSE(MasterChangedNotification::Apply(&model, nullptr, 2));
    EXPECT_FALSE(MasterChangedNotification::Apply(&model, cy.get(), 0));
    EXPECT_TRUE(bo->IsMaster());
    // Bo holds the role at this point, so its id 0 is accepted and leaves the table without a
    // master.
    EXPECT_TRUE(MasterChangedNotification::Apply(&model, bo.get(), 0));
    EXPECT_FALSE(bo->IsMaster());
    EXPECT_FALSE(cy->IsMaster());
}

// A member's announcement of itself is taken only where the election, run on the receiver's
// own list, gives that member the role. The receiver (user 10, actor 1) sits nowhere; Bo
// (actor 2) and Cy (actor 3) are seated, Di (actor 4) is not.
TEST_F(PlayersTest, AnAnnouncementIsTakenOnlyWhereTheReceiversElectionGivesItsSender) {
    struct Case {
        const char* Name;
        int32_t Flagged;  // the master this client already took (0: none)
        bool FlaggedOnline;
        int32_t Announcer;
        bool Taken;
    };
    // The rows differ in who is already flagged and who speaks. With Bo flagged and online, Cy is
    // refused; with Bo flagged but offline, Cy has the lowest actor number among the seated online
    // members and is taken. Without a flag, Cy loses to Bo, whose actor number 2 is lower.
    const Case cases[] = {
        {"the lowest seated online member", 0, true, 12, true},
        {"a seated member before the lowest one", 0, true, 13, false},
        {"a member while another master stands", 12, true, 13, false},
        {"the standing master again, though not the lowest", 13, true, 13, true},
        {"a member without a seat", 0, true, 14, false},
        {"the lowest once the flagged master went offline", 12, false, 13, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.Clear();
        model.SetMode(ModelMode::Game);
        model.UpdateCurrentPlayerId(10);
        model.JoinNetworkPlayer(10, "Me", 1, "", ClientPlatformType::Android, false, 0);
        model.JoinNetworkPlayer(12, "Bo", 2, "", ClientPlatformType::Android, c.Flagged == 12, 0);
        model.JoinNetworkPlayer(13, "Cy", 3, "", ClientPlatformType::Android, c.Flagged == 13, 0);
        model.JoinNetworkPlayer(14, "Di", 4, "", ClientPlatformType::Android, false, 0);
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 12);
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 13);
        // A row that sets the flagged member offline must name one, since id 0 finds no player and
        // the result is dereferenced.
        if (!c.FlaggedOnline) model.PlayerById(c.Flagged)->SetStatus(PlayerStatus::Offline);
        // Cleared after the setup, so the refusal looked for below can only come from Apply.
        env.Logger->Clear();

        auto announcer = model.PlayerById(c.Announcer);
        EXPECT_EQ(MasterChangedNotification::Apply(&model, announcer.get(), c.Announcer), c.Taken);
        EXPECT_EQ(announcer->IsMaster(), c.Taken);
        // A refused claim must leave the standing master's mark alone. This applies to the row
        // where Cy speaks while Bo is flagged and online.
        if (c.Flagged && c.FlaggedOnline && c.Flagged != c.Announcer) { EXPECT_TRUE(model.PlayerById(c.Flagged)->IsMaster()); }
        // Checking the logged reason as well tells a refusal by the election from one on other
        // grounds.
        EXPECT_EQ(env.Logger->ContainsAny("the election does not give it the master role"), !c.Taken);
    }
}

// ---- Joins and leaves -------------------------------------------------------------------------

TEST_F(PlayersTest, JoinsAddOnceRefreshNamesAndAnnounceEveryTime) {
    // The tap keeps events raised at once apart from queued ones. Joins are expected to use the
    // queue only.
    test::EventTap tap({Model::Events::PlayerJoined});
    model.JoinPlayer(5, "Ann", "a.png", nullptr, 77);
    auto ann = model.PlayerById(5);
    ASSERT_TRUE(ann);
    // A plain join carries no actor number, so the player is known but offline, with -1 as its
    // network id.
    EXPECT_EQ(ann->Status(), PlayerStatus::Offline);
    EXPECT_EQ(ann->NetworkId(), -1);
    EXPECT_EQ(ann->SteamId(), 77);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Added player 'Ann (id:5)'."));

    // Empty name and avatar keep the old ones; a known user keeps its steam id.
    model.JoinPlayer(5, "", "", nullptr, 99);
    EXPECT_EQ(ann->DisplayName(), "Ann");
    EXPECT_EQ(ann->AvatarUri(), "a.png");
    EXPECT_EQ(ann->SteamId(), 77);

    // A network join of a known user turns it online in place.
    model.JoinNetworkPlayer(5, "Annie", 4, "", ClientPlatformType::iOS, true, 1);
    // The local player is in the list from the start, so Ann makes two.
    EXPECT_EQ(model.Players().size(), 2u);
    EXPECT_EQ(ann->Status(), PlayerStatus::Online);
    EXPECT_EQ(ann->NetworkId(), 4);
    EXPECT_TRUE(ann->IsMaster());
    EXPECT_EQ(ann->Platform(), ClientPlatformType::iOS);
    EXPECT_EQ(ann->DisplayName(), "Annie");

    // A known actor number only refreshes name and avatar.
    model.JoinNetworkPlayer(6, "Other", 4, "b.png", ClientPlatformType::Android, false, 0);
    // Actor 4 already belongs to Ann, and that match prevents a new player from being added for
    // user 6. The false master flag of this call does not take Ann's role away either.
    EXPECT_EQ(model.Players().size(), 2u);
    EXPECT_FALSE(model.PlayerById(6));
    EXPECT_TRUE(ann->IsMaster());

    // A new member is added online.
    model.JoinNetworkPlayer(8, "Dan", 9, "", ClientPlatformType::Standalone, false, 0);
    auto dan = model.PlayerById(8);
    ASSERT_TRUE(dan);
    EXPECT_EQ(dan->Status(), PlayerStatus::Online);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Added network player 'Dan (id:8, network:9)'."));

    EXPECT_TRUE(tap.TakeRaised().empty());
    // Five joins were made and four events are due: Ann's two plain joins, her network join and
    // Dan's join.
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 4u);  // the join with an unknown player id 6 refreshes nobody
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::PlayerJoinedEvent>(queued[0])->Args(), ann);
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::PlayerJoinedEvent>(queued[3])->Args(), dan);
    EXPECT_FALSE(model.PlayerById(0));
}

TEST_F(PlayersTest, TheJoinCallbackRunsAfterThePlayerLockIsReleased) {
    std::vector<size_t> seen;
    model.JoinPlayer(5, "Ann", "", [&](const std::shared_ptr<Player>& player) {
        // Reading the players from the callback must not deadlock.
        seen.push_back(model.Players().size());
        EXPECT_EQ(player->Id(), 5);
        EXPECT_TRUE(model.PlayerById(5));
    });
    // A single entry shows that the callback ran once and before JoinPlayer returned. The value 2,
    // the local player and Ann, shows that she was already in the list.
    EXPECT_EQ(seen, std::vector<size_t>{2});
}

TEST_F(PlayersTest, LeavingKeepsSeatedPlayersAndRemovesTheOthers) {
    model.SetMode(ModelMode::Game);
    model.UpdateCurrentPlayerId(1);
    model.JoinNetworkPlayer(1, "Me", 1, "", ClientPlatformType::Android, false, 0);
    model.JoinNetworkPlayer(2, "Bo", 2, "", ClientPlatformType::Android, false, 0);
    model.JoinNetworkPlayer(3, "Cy", 3, "", ClientPlatformType::Android, false, 0);
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 2);
    // Delivers the events of the joins and the seat before the tap opens, so only the departures
    // are recorded.
    EventManager::Instance().ProcessQueue();
    test::EventTap tap({Model::Events::SeatUpdated, Model::Events::PlayerLeft});

    auto bo = model.PlayerById(2);
    model.LeavePlayer(2);
    EXPECT_EQ(bo->Status(), PlayerStatus::Offline);
    EXPECT_EQ(bo->Platform(), ClientPlatformType::Undefined);
    EXPECT_EQ(bo->NetworkId(), 2);
    EXPECT_EQ(bo->Seat(), seat);
    EXPECT_TRUE(seat->HasPlayer());  // the seat shows its player offline
    // The seat change is raised at once while the departure is queued. Reading the names also
    // empties the tap, so the later checks see new events only.
    EXPECT_EQ(tap.RaisedNames(), std::vector<std::string>{"Model.Seat.Updated"});
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Player.Left"});
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Player 'Bo (2-2)' left the game."));
    EXPECT_TRUE(model.PlayerById(2));

    model.LeavePlayer(3);
    EXPECT_FALSE(model.PlayerById(3));
    // Cy had no seat, so there is no seat to refresh.
    EXPECT_TRUE(tap.RaisedNames().empty());
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Player.Left"});

    model.LeavePlayer(1);  // the local player never leaves the list
    EXPECT_EQ(model.PlayerById(1), model.CurrentPlayer());
    model.LeavePlayer(42);  // unknown actor: nothing
    // The earlier names were read away, so this single event comes from the local player's leave;
    // the unknown actor 42 added none.
    EXPECT_TRUE(tap.QueuedNames().size() == 1);
}

TEST_F(PlayersTest, MergePlayersJoinsEachTablePlayer) {
    std::vector<TablePlayer> players(2);
    players[0].UserId = 5;
    players[0].DisplayName = "Ann";
    players[1].UserId = 6;
    players[1].AvatarUri = "b.png";
    model.MergePlayers(players);
    // Merging only adds or refreshes: an empty list must not remove the two players just merged.
    model.MergePlayers({});
    ASSERT_EQ(model.Players().size(), 3u);
    EXPECT_EQ(model.PlayerById(5)->DisplayName(), "Ann");
    EXPECT_EQ(model.PlayerById(6)->AvatarUri(), "b.png");
    EXPECT_EQ(model.PlayerById(6)->Status(), PlayerStatus::Offline);
}

TEST_F(PlayersTest, PlayerTextsAndDisposal) {
    model.JoinNetworkPlayer(5, "Ann", 7, "", ClientPlatformType::Android, true, 3);
    auto ann = model.PlayerById(5);
    // The user id comes first, then the network id.
    EXPECT_EQ(ann->UniqueId(), "5-7");
    EXPECT_EQ(ann->ToString(), "Ann(5)");
    // The test still holds the player, so it can see that disposal resets the ids, the role and
    // the link to the model.
    ann->Dispose();
    EXPECT_EQ(ann->Id(), -1);
    EXPECT_EQ(ann->NetworkId(), -1);
    EXPECT_EQ(ann->SteamId(), 0);
    EXPECT_FALSE(ann->IsMaster());
    EXPECT_EQ(ann->Status(), PlayerStatus::Offline);
    EXPECT_EQ(ann->Model(), nullptr);
    EXPECT_EQ(model.GetScoringMasterId(), -1);
    // The model asks the connection for this value, so writing it there is enough to change the
    // model's answer.
    connection->ScoringMaster = 5;
    EXPECT_EQ(model.GetScoringMasterId(), 5);
    model.ClearScoringMaster();
    EXPECT_EQ(model.GetScoringMasterId(), -1);
}

TEST_F(PlayersTest, CursorMovesAreThrottledTo101Milliseconds) {
    auto me = model.CurrentPlayer();
    me->Cursor().Move(Vector3(1, 0, 0), Vector3());
    EXPECT_FLOAT_EQ(me->Cursor().Position().X, 1);
    // The first move was accepted at the starting time. 100 milliseconds later is still too early,
    // so the next one is dropped.
    env.ClockSource->Advance(100);
    me->Cursor().Move(Vector3(2, 0, 0), Vector3());
    EXPECT_FLOAT_EQ(me->Cursor().Position().X, 1);  // dropped
    // 101 milliseconds have now passed since the accepted move. The dropped move must not restart
    // the interval, or this one would come only 1 millisecond after it and be dropped too.
    env.ClockSource->Advance(1);
    me->Cursor().Move(Vector3(3, 0, 0), Vector3(0, 9, 0));
    EXPECT_FLOAT_EQ(me->Cursor().Position().X, 3);
    EXPECT_FLOAT_EQ(me->Cursor().Rotation().Y, 9);
}

TEST_F(PlayersTest, StartStartsTheConnectionAndAnnouncesTheEntryOnce) {
    model.SetMode(ModelMode::Game);
    model.UpdateCurrentPlayerId(1);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    test::EventTap tap({Model::Events::UpdateTurnbased});
    model.Start();
    EXPECT_EQ(connection->Starts, 1);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "<color=red>Model </color>: Connection.Start()"));
    EXPECT_TRUE(env.Logger->ContainsAny("Execute GameEnterAction"));
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->InitiatedBy(), model.CurrentPlayer());
    // Without clearing, the entry logged by the first start would still be found and the last
    // check would fail.
    env.Logger->Clear();
    // A second start reaches the connection again, but the entry to the game is not announced
    // twice.
    model.Start();
    EXPECT_EQ(connection->Starts, 2);
    EXPECT_FALSE(env.Logger->ContainsAny("Execute GameEnterAction"));
}

}  // namespace
}  // namespace cv
