/*
 * Checks who holds the turn in turn-by-turn play, who gets it next and what a step switch does to
 * it, against the live Model singleton. The fixture seats two players at three seats, and tests
 * build a fresh control for a chosen step and holder through Make, then read its state, the
 * captured log or the event queue. Online, a pass shows up as a logged command while the holder in
 * the state stays as it was; in hot-seat play the state changes at once. Log and model carry over
 * within a test, so the log is cleared before a later check that must not see older passes.
 */
#include <gtest/gtest.h>

#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "model/players/UserTextStatus.h"
#include "platform/http/HttpWebClientFactory.h"

namespace cv {
namespace {

// With control set to false, a turn-by-turn step keeps a null TurnByTurnControl, which is how the
// step without rules is made. The strict flag has no effect on such a step or on one whose type is
// Off.
std::shared_ptr<TurnbasedStepInfo> Step(const char* name, TurnControlType type, bool strict = false, bool control = true) {
    auto step = std::make_shared<TurnbasedStepInfo>();
    step->Name = name;
    step->TurnControlType = type;
    if (type == TurnControlType::TurnByTurn && control) {
        step->TurnByTurnControl = std::make_shared<TurnByTurnControlInfo>();
        step->TurnByTurnControl->Strict = strict;
    }
    return step;
}

class TurnControlTest : public ::testing::Test {
protected:
    // The values are indexes into the Steps list filled in SetUp, so both must keep the same
    // order. The enum is unscoped so that a name can be passed straight to Make as a step number.
    enum StepIndex { Free = 0, Strict = 1, Loose = 2, Bare = 3 };

    void SetUp() override {
        // The commands also call the web API; nothing is pumped, so no request leaves.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        model.JoinNetworkPlayer(1, "Me", 1, "", ClientPlatformType::Android, false, 0);
        model.JoinNetworkPlayer(3, "Cy", 3, "", ClientPlatformType::Android, false, 0);
        auto setup = std::make_shared<Model::SetupInfo>();
        setup->TurnbasedInfo = std::make_shared<TurnbasedInfo>();
        setup->TurnbasedInfo->Mode = TurnbasedMode::TurnByTurn;
        // The position in this list is the step index: 0 is free play, 1 strict, 2 loose, and 3
        // has turns but no control object. Valid indexes are therefore 0 to 3.
        setup->TurnbasedInfo->Steps = {Step("Free play", TurnControlType::Off),
                                       Step("Strict turns", TurnControlType::TurnByTurn, true),
                                       Step("Loose turns", TurnControlType::TurnByTurn, false),
                                       Step("Turns without rules", TurnControlType::TurnByTurn, false, false)};
        model.SetSetup(setup);
        // Seats 1, 2, 3 with players on 1 (me) and 3.
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
        // The last argument is the seated player's id, so this seat exists but is empty. It
        // separates rules that count seats from rules that count seated players.
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, std::nullopt);
        model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, 3);
    }

    // Replaces the model's turn control and returns the new one, so a control from an earlier call
    // is no longer the model's. The holder given here is not always kept: a free play step resets
    // it to Unknown.
    std::shared_ptr<TurnControl> Make(std::optional<int32_t> step, SeatColor holder = SeatColor::Unknown) {
        auto state = std::make_shared<TurnbasedStateInfo>();
        state->CurrentStepIdx = step;
        state->CurrentPlayerColor = holder;
        model.InitializeTurnControl(TurnbasedMode::TurnByTurn, state);
        return model.TurnControl();
    }
    // Looks a seat up by its position number, not its index in the list. The result is null when
    // no seat has that number, and callers use it unchecked, so ask only for positions the test
    // has added.
    std::shared_ptr<Seat> SeatAt(int32_t position) {
        for (const auto& seat : model.Seats())
            if (seat->PositionNo() == position) return seat;
        return nullptr;
    }
    // The colour the online pass command was asked for last ("" when none).
    bool PassedTo(SeatColor color) { return env.Logger->Contains(LogLevel::Debug, "Pass turn to '" + EnumName(color) + "'."); }
    bool AnyPass() { return env.Logger->ContainsAny("Execute PassTurnAction"); }

    void HotSeatPlay() {
        Config::Instance().SetIsMobile(true);
        Config::Instance().SetPlayMode(PlayMode::HotSeat);
        model.SetMode(ModelMode::Demo);
    }

    // Members are initialised in declaration order, so the environment is set up before the model
    // singleton is fetched below.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
};

TEST_F(TurnControlTest, NextSeatByPositionSkipsEmptySeatsExceptInHotSeatPlay) {
    struct Case {
        SeatColor Holder;
        PlayMode Play;
        SeatColor Next;  // Unknown: none
    };
    const Case cases[] = {
        {SeatColor::Yellow, PlayMode::Online, SeatColor::Blue},  // wraps around, 2 is empty
        {SeatColor::Blue, PlayMode::Online, SeatColor::Yellow},
        {SeatColor::Blue, PlayMode::HotSeat, SeatColor::Red},  // every seat qualifies
        {SeatColor::Red, PlayMode::Online, SeatColor::Yellow},
        {SeatColor::Green, PlayMode::Online, SeatColor::Unknown},  // no seat holds the turn colour
        {SeatColor::Unknown, PlayMode::Online, SeatColor::Unknown},
    };
    for (const auto& c : cases) {
        Config::Instance().SetPlayMode(c.Play);
        auto turns = Make(Loose, c.Holder);
        auto next = turns->GetNextPlayerSeat();
        // A missing seat is turned into Unknown, so the rows that expect no next seat can use the
        // same comparison as the others.
        EXPECT_EQ(next ? next->Color() : SeatColor::Unknown, c.Next) << EnumName(c.Holder);
    }
}

TEST_F(TurnControlTest, NextSeatOrderIsByPositionNotByListOrder) {
    model.Clear();
    model.JoinNetworkPlayer(3, "Cy", 3, "", ClientPlatformType::Android, false, 0);
    model.JoinNetworkPlayer(4, "Di", 4, "", ClientPlatformType::Android, false, 0);
    // The seats are added as 5, 2, 4. From Red at 2 the next higher position is 4, Yellow; from
    // Green at 5 nothing is higher, so the search wraps to the lowest, 2, Red.
    model.AddSeat(5, SeatColor::Green, nullptr, nullptr, 0, 4);
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, 1);
    model.AddSeat(4, SeatColor::Yellow, nullptr, nullptr, 0, 3);
    auto turns = Make(Loose, SeatColor::Red);
    EXPECT_EQ(turns->GetNextPlayerSeat()->Color(), SeatColor::Yellow);
    // State() gives access to the control's live state, so changing the holder here affects the
    // next query without building a new control.
    turns->State()->CurrentPlayerColor = SeatColor::Green;
    EXPECT_EQ(turns->GetNextPlayerSeat()->Color(), SeatColor::Red);
}

TEST_F(TurnControlTest, EndTurnPassesToTheNextSeatOrAtRandom) {
    auto turns = Make(Loose, SeatColor::Yellow);
    turns->EndTurn();
    EXPECT_TRUE(PassedTo(SeatColor::Blue));

    // A turn colour with no seat: a random seated player, drawn from the injected source.
    env.Logger->Clear();
    turns->State()->CurrentPlayerColor = SeatColor::Green;
    // The value must be pushed before the draw. It is an index among the seated players in seat
    // order, Blue then Yellow, so 1 picks Yellow and the later 0 picks Blue; the empty Red seat is
    // not a candidate.
    env.Random->Push(1);
    turns->EndTurn();
    EXPECT_EQ(env.Random->LastMax, 2);  // two seated players
    EXPECT_TRUE(PassedTo(SeatColor::Yellow));
    env.Logger->Clear();
    env.Random->Push(0);
    turns->PassToRandom();
    EXPECT_TRUE(PassedTo(SeatColor::Blue));
}

TEST_F(TurnControlTest, TurnsAreAllowedOnlyWithTwoSeatsInAGameModeOrInHotSeatPlay) {
    struct Case {
        ModelMode Mode;
        PlayMode Play;
        int Seats;
        bool Allowed;
    };
    const Case cases[] = {
        {ModelMode::Game, PlayMode::Online, 3, true},      {ModelMode::DemoGame, PlayMode::Online, 3, true},
        {ModelMode::Undefined, PlayMode::Online, 3, true},
        {ModelMode::Setup, PlayMode::Online, 3, false},    {ModelMode::Preview, PlayMode::Online, 3, false},
        {ModelMode::Demo, PlayMode::Online, 3, false},     {ModelMode::Demo, PlayMode::Solo, 3, false},
        {ModelMode::Demo, PlayMode::HotSeat, 3, true},     {ModelMode::Setup, PlayMode::HotSeat, 3, true},
        {ModelMode::Game, PlayMode::Online, 1, false},  // a single seat (last: seats are only removed)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Mode) + " " + EnumName(c.Play) + " " + std::to_string(c.Seats));
        while (static_cast<int>(model.Seats().size()) > c.Seats) model.RemoveSeat(model.Seats().back());
        model.SetMode(c.Mode);
        Config::Instance().SetPlayMode(c.Play);
        auto turns = Make(Loose, SeatColor::Blue);
        EXPECT_EQ(turns->IsAllowed(), c.Allowed);
        // Drops the passes of the previous row, which would otherwise make a forbidden row look as
        // if it had passed the turn.
        env.Logger->Clear();
        turns->EndTurn();
        turns->PassToRandom();
        turns->PassTurnTo(SeatColor::Yellow, false);
        // In hot-seat play a pass can begin with the device's player joining the target seat, so a
        // join counts as well. For a forbidden row this shows that none of the three calls above
        // issued either command.
        EXPECT_EQ(AnyPass() || env.Logger->ContainsAny("JoinSeatAction"), c.Allowed);
        // When turns are not allowed the titles are an empty optional, not an empty list.
        EXPECT_EQ(turns->GetStepTittles().has_value(), c.Allowed);
    }
}

TEST_F(TurnControlTest, QueriesOfTheTurnHolder) {
    auto turns = Make(Loose, SeatColor::Blue);
    auto me = model.CurrentPlayer();
    auto cy = model.PlayerById(3);
    EXPECT_TRUE(turns->IsMakingTurn());
    EXPECT_TRUE(turns->IsMakingTurnCurrent());
    EXPECT_FALSE(turns->IsPlayerMakingTurn(cy.get()));
    EXPECT_TRUE(turns->ShowTurnTime());
    EXPECT_TRUE(turns->MoreThanOneSeat());
    EXPECT_TRUE(turns->MoreThanOneOnline());
    // Two players are joined, so one going offline leaves a single online player and flips the
    // answer. The seats stay as they are.
    cy->SetStatus(PlayerStatus::Offline);
    EXPECT_FALSE(turns->MoreThanOneOnline());
    EXPECT_EQ(turns->CurrentStepIndex(), Loose);
    EXPECT_EQ(turns->GetStepTittles(),
              (std::vector<std::string>{"Free play", "Strict turns", "Loose turns", "Turns without rules"}));
    EXPECT_FALSE(turns->ExtendedActionsAvailable());

    // Host actions: seated and host, demo modes, or the table lets anybody manage turns.
    EXPECT_FALSE(turns->HostActionsAvailable());
    model.SetHostUserId(1);
    EXPECT_TRUE(turns->HostActionsAvailable());
    // The host is taken away again so that the table setting alone has to make the next check
    // true.
    model.SetHostUserId(std::nullopt);
    model.Setup()->TableSettings = std::make_shared<GameTableSettings>();
    model.Setup()->TableSettings->AllowManageTurnbased = true;
    EXPECT_TRUE(turns->HostActionsAvailable());
    SeatAt(1)->SetPlayerId(std::nullopt);
    // Changing the id on the seat does not by itself cover the player's side of the link. This
    // call brings the players' seats in line before the check that depends on the current player
    // having none.
    model.UpdatePlayersSeats();
    EXPECT_FALSE(turns->HostActionsAvailable());  // never without a seat

    auto bare = Make(Bare, SeatColor::Blue);
    // This step is turn-by-turn but has no control object, so there is no turn time to show,
    // unlike the loose step above.
    EXPECT_FALSE(bare->ShowTurnTime());
    auto free = Make(Free, SeatColor::Blue);
    EXPECT_EQ(free->State()->CurrentPlayerColor, SeatColor::Unknown);  // free play holds no turn
    EXPECT_FALSE(free->IsMakingTurn());
    auto defaultStep = Make(std::nullopt, SeatColor::Blue);
    // A state without a step index counts as the first step, index 0.
    EXPECT_EQ(defaultStep->CurrentStepIndex(), 0);
}

TEST_F(TurnControlTest, StepSwitches) {
    struct Case {
        const char* Name;
        StepIndex From;
        SeatColor Holder;
        int32_t To;
        bool Mod;
        TurnActionSource Source;
        bool Seated;
        // Online this stays Unknown even when a pass is asked for, because the switch only issues
        // the command and does not write the new holder itself.
        SeatColor ExpectedHolder;  // the turn colour right after the switch
        SeatColor PassedTo;        // the colour the pass command was asked for; Unknown: none
        int32_t ExpectedStep;
    };
    const Case cases[] = {
        {"free to turns, asked here", Free, SeatColor::Unknown, Loose, false, TurnActionSource::Player, true,
         SeatColor::Unknown, SeatColor::Blue, Loose},
        {"free to turns with the modifier", Free, SeatColor::Unknown, Loose, true, TurnActionSource::Player, true,
         SeatColor::Unknown, SeatColor::Yellow, Loose},
        {"free to turns, this client not seated", Free, SeatColor::Unknown, Strict, false, TurnActionSource::Player, false,
         SeatColor::Unknown, SeatColor::Yellow, Strict},
        {"free to turns, asked elsewhere", Free, SeatColor::Unknown, Loose, false, TurnActionSource::Unknown, true,
         SeatColor::Unknown, SeatColor::Unknown, Loose},
        {"turns to turns keeps the holder", Strict, SeatColor::Yellow, Loose, false, TurnActionSource::Player, true,
         SeatColor::Yellow, SeatColor::Unknown, Loose},
        {"turns to free clears the holder", Loose, SeatColor::Yellow, Free, false, TurnActionSource::Player, true,
         SeatColor::Unknown, SeatColor::Unknown, Free},
        {"index equal to the count", Loose, SeatColor::Yellow, 4, false, TurnActionSource::Player, true,
         SeatColor::Yellow, SeatColor::Unknown, Loose},
        {"negative index", Loose, SeatColor::Yellow, -1, false, TurnActionSource::Player, true, SeatColor::Yellow,
         SeatColor::Unknown, Loose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row sets the seat again in both directions, since the row with an unseated client
        // would otherwise leave seat 1 empty for the rows after it.
        SeatAt(1)->SetPlayerId(c.Seated ? std::optional<int32_t>(1) : std::nullopt);
        model.UpdatePlayersSeats();
        auto turns = Make(c.From, c.Holder);
        env.Logger->Clear();
        // Pushed for each row, though only some rows draw. Every value is 1, so one left over from
        // an earlier row does not change a later pick.
        env.Random->Push(1);  // the random pick: the second seated seat (Yellow)
        // The first turn is given out only when leaving free play by a request made here: to the
        // local seat, or at random with the modifier or when this client has no seat. An index
        // outside 0 to 3 leaves both step and holder alone, so 4 and -1 stay on the loose step
        // with Yellow.
        turns->SwitchStepInternal(c.To, c.Mod, c.Source);
        EXPECT_EQ(turns->State()->CurrentPlayerColor, c.ExpectedHolder);
        EXPECT_EQ(turns->CurrentStepIndex(), c.ExpectedStep);
        if (c.PassedTo == SeatColor::Unknown) EXPECT_FALSE(AnyPass());
        else EXPECT_TRUE(PassedTo(c.PassedTo));
    }
    // The initialisation never gives out a turn.
    env.Logger->Clear();
    // Same step and empty holder as after a switch from free play, but reached by initialisation,
    // so no first turn is handed out.
    Make(Loose, SeatColor::Unknown);
    EXPECT_FALSE(AnyPass());
    // Without a turn description nothing changes.
    auto turns = Make(Loose, SeatColor::Blue);
    // The control reads the description from the model's setup at the time of the switch. A switch
    // to free play would normally clear the holder and move to index 0.
    model.Setup()->TurnbasedInfo = nullptr;
    turns->SwitchStepInternal(Free, false, TurnActionSource::Player);
    EXPECT_EQ(turns->CurrentStepIndex(), Loose);
}

TEST_F(TurnControlTest, PassSetsThePassStatusOnlyForTheTurnHolder) {
    auto turns = Make(Loose, SeatColor::Yellow);
    turns->Pass();  // Yellow holds the turn and its player is making it
    // The status belongs to the seat that held the turn, here Yellow, even though the local player
    // sits on Blue.
    auto yellow = SeatAt(3);
    ASSERT_TRUE(yellow->UserTextStatus()->Current());
    EXPECT_EQ(yellow->UserTextStatus()->Current()->Type, TextStatusType::System);
    EXPECT_EQ(yellow->UserTextStatus()->Current()->Idx, 1);
    EXPECT_TRUE(PassedTo(SeatColor::Blue));

    env.Logger->Clear();
    auto free = Make(Free, SeatColor::Unknown);
    free->Pass();  // nobody holds the turn
    EXPECT_FALSE(AnyPass());
}

TEST_F(TurnControlTest, ATurnNeverStaysWithAnEmptySeatOnline) {
    auto turns = Make(Loose, SeatColor::Yellow);
    turns->CheckPlayerAction();
    EXPECT_FALSE(AnyPass());
    // Emptying the seat on the turn is enough to trigger the pass. Blue is next because the search
    // wraps from position 3 to 1.
    SeatAt(3)->SetPlayerId(std::nullopt);
    turns->CheckPlayerAction();
    EXPECT_TRUE(PassedTo(SeatColor::Blue));
    env.Logger->Clear();
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    // The online pass did not change the state, so Yellow is still the holder and its seat is
    // still empty. In hot-seat play that is accepted, since one player moves between the seats.
    turns->CheckPlayerAction();
    EXPECT_FALSE(AnyPass());
}

TEST_F(TurnControlTest, HotSeatPassMovesTheDevicePlayerToTheSeatAndPassesTheTurn) {
    HotSeatPlay();
    auto turns = Make(Loose, SeatColor::Blue);
    // Empties the queue of events left by the set-up, so the tap below sees only what the pass
    // causes.
    EventManager::Instance().ProcessQueue();
    test::EventTap tap({Model::Events::UpdateTurnbased, Model::Events::SystemNotificationRaised});
    turns->PassTurnTo(SeatColor::Red, false);
    // The device's player now sits on Red, alone, and Red holds the turn.
    EXPECT_EQ(model.CurrentPlayer()->Seat(), SeatAt(2));
    // The device's player is moved, not copied: its old seat ends up empty.
    EXPECT_FALSE(SeatAt(1)->PlayerId());
    EXPECT_EQ(turns->State()->CurrentPlayerColor, SeatColor::Red);
    EXPECT_EQ(turns->State()->OnPauseTotalSeconds, 0);
    // Compared for exact equality, so this relies on the clock not advancing between the pass and
    // the check.
    EXPECT_EQ(turns->State()->CurrentPlayerModificationTime, DateTime::UtcNow());
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());
    // The pass puts its events in the queue and raises none directly, so listeners hear of it only
    // when the queue is processed.
    EXPECT_TRUE(tap.TakeRaised().empty());
    auto queued = tap.DrainQueued();
    // One refresh per seat and the notice from the pass, then the join's own refresh.
    std::vector<std::string> expected = {"Model.Turnbased.TurnPassed", "Model.Turnbased.TurnPassed",
                                         "Model.Turnbased.TurnPassed", "Model.System.Notification",
                                         "Model.Turnbased.TurnPassed"};
    EXPECT_EQ(test::EventTap::Names(queued), expected);
    // Index 3 follows from the order above: three seats give three refreshes at 0 to 2, then comes
    // the notice. A different event type there gives a null pointer, which the assertion catches.
    auto notice = std::dynamic_pointer_cast<Model::Events::SystemNotificationEvent>(queued[3]);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Args().Code, Model::SystemNotificationCode::TurnPassedToPlayer);
    ASSERT_EQ(notice->Args().Parameters.size(), 1u);
    // The cast must name the exact stored type, a shared pointer to Seat; with another type it
    // throws.
    EXPECT_EQ(std::any_cast<std::shared_ptr<Seat>>(notice->Args().Parameters[0]), SeatAt(2));
}

TEST_F(TurnControlTest, HotSeatPassToTheSeatTheDevicePlayerHoldsPassesAtOnce) {
    HotSeatPlay();
    // A switch from free play to a strict step, asked on this device: the first turn goes to
    // the seat the device's player already sits on.
    auto turns = Make(Free, SeatColor::Unknown);
    // A party that is being played is needed for the scene check further down; without one the
    // player could not interact, whoever holds the turn.
    model.InitializeGame(nullptr, model.Setup(), nullptr, 1, GamePartyStatus::Playing, {}, {});
    turns->SwitchStepInternal(Strict, false, TurnActionSource::Player);
    // Unlike the online case, the holder is already set when the switch returns, with no command
    // to wait for.
    EXPECT_EQ(turns->State()->CurrentPlayerColor, SeatColor::Blue);
    EXPECT_TRUE(turns->IsMakingTurnCurrent());
    EXPECT_TRUE(model.CurrentPlayer()->AbleInteractWithScene());  // hot-seat play does not stall
    // The random pick in hot-seat play always finds the device player's seat: same rule.
    turns->State()->CurrentPlayerColor = SeatColor::Unknown;
    turns->PassToRandom();
    EXPECT_EQ(turns->State()->CurrentPlayerColor, SeatColor::Blue);
    // A colour without a seat does nothing.
    turns->PassTurnTo(SeatColor::Black, false);
    EXPECT_EQ(turns->State()->CurrentPlayerColor, SeatColor::Blue);
}

TEST_F(TurnControlTest, UpdateTurnControlQueuesTheLocalSeatsTurnState) {
    Make(Loose, SeatColor::Blue);
    EventManager::Instance().ProcessQueue();
    test::EventTap tap({Model::Events::UpdateTurnbased});
    model.UpdateTurnControl(TurnActionSource::Player);
    EXPECT_TRUE(tap.TakeRaised().empty());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 1u);
    auto e = std::dynamic_pointer_cast<Model::Events::UpdateTurnbasedEvent>(queued[0]);
    // The event carries the local player's own seat. Here that seat also holds the turn, as Make
    // was given Blue.
    EXPECT_EQ(e->Args(), SeatAt(1));
    EXPECT_EQ(e->InitiatedBy(), model.CurrentPlayer());
    SeatAt(1)->SetPlayerId(std::nullopt);
    model.UpdatePlayersSeats();
    model.UpdateTurnControl();
    // The earlier drain took out the first event, so an empty result means this second update
    // queued nothing.
    EXPECT_TRUE(tap.DrainQueued().empty());  // not seated: nothing
}

TEST_F(TurnControlTest, StrictTurnsLimitWhoMayActOnTheTable) {
    struct Case {
        StepIndex Step;
        SeatColor Holder;
        std::optional<GamePartyStatus> Party;
        bool Able;
    };
    const Case cases[] = {
        {Strict, SeatColor::Blue, GamePartyStatus::Playing, true},
        {Strict, SeatColor::Yellow, GamePartyStatus::Playing, false},
        {Loose, SeatColor::Yellow, GamePartyStatus::Playing, true},
        {Bare, SeatColor::Yellow, GamePartyStatus::Playing, true},  // no rules: not strict
        {Free, SeatColor::Unknown, GamePartyStatus::Scoring, true},
        {Free, SeatColor::Unknown, GamePartyStatus::Frozen, false},
        {Free, SeatColor::Unknown, std::nullopt, false},  // a game without a party
        {Strict, SeatColor::Blue, GamePartyStatus::Awaiting, false},
    };
    for (const auto& c : cases) {
        // The model's own setup is passed back in, which keeps the four steps available to Make. A
        // row without a party gets no party id and the status Unknown.
        model.InitializeGame(nullptr, model.Setup(), nullptr, c.Party ? std::optional<int32_t>(1) : std::nullopt,
                             c.Party.value_or(GamePartyStatus::Unknown), {}, {});
        Make(c.Step, c.Holder);
        // Two conditions have to hold. The party must be in a status that permits play, such as
        // Playing or Scoring, and on a strict step the local seat, Blue, must hold the turn. So
        // Yellow's turn blocks on the strict step but not on the loose one, and Awaiting blocks
        // even on Blue's own turn.
        EXPECT_EQ(model.CurrentPlayer()->AbleInteractWithScene(), c.Able)
            << c.Step << " " << EnumName(c.Holder) << " " << (c.Party ? EnumName(*c.Party) : "none");
    }
}

}  // namespace
}  // namespace cv
