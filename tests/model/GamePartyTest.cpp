/*
 * Checks which party operations, menus and seat actions the model allows for a given mode, party
 * status, host and seat. The fixture prepares the shared model as a game with a table id and local
 * player 1, and NewGame puts a party of the wanted status in it. Most tests walk a table of cases:
 * set the configuration, build a new game, then compare the result with the row. Commands are
 * observed through the log, and queued model events through a tap. Configuration goes in before
 * NewGame, because the phone setting changes how the party's status reads.
 */
#include <gtest/gtest.h>

#include "commands/frame/IAction.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/http/HttpWebClientFactory.h"

namespace cv {
namespace {

using S = GamePartyStatus;
using A = ActionType;

class GamePartyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The commands also call the web API; nothing is pumped, so no request leaves.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        // Tests switch permissions by writing through this pointer, so it has to exist before they
        // run.
        model.Setup()->TableSettings = std::make_shared<GameTableSettings>();
    }
    // No status means no party at all: the id is left out and CurrentParty() is null. That differs
    // from S::Unknown, which creates party 7 with an unknown status.
    void NewGame(std::optional<S> status) {
        model.InitializeGame(nullptr, model.Setup(), nullptr, status ? std::optional<int32_t>(7) : std::nullopt,
                             status.value_or(S::Unknown), DateTime::FromUtc(2024, 1, 1), {});
    }
    // Call NewGame first, since the current game is dereferenced unchecked. The result is null
    // after NewGame(std::nullopt).
    std::shared_ptr<GameParty> Party() { return model.CurrentGame()->CurrentParty(); }
    // Reduces actions to their types in order, so comparing the result checks both the entries of
    // a menu and their sequence.
    static std::vector<A> Types(const std::vector<std::shared_ptr<IAction>>& actions) {
        std::vector<A> types;
        for (const auto& a : actions) types.push_back(a->Type());
        return types;
    }
    // Looks through the whole captured log, so a command from an earlier step still counts until
    // the log is cleared. The "Execute " prefix keeps FinishGamePartyAction from matching a line
    // about ConfirmFinishGamePartyAction.
    bool Ran(const char* command) { return env.Logger->ContainsAny(std::string("Execute ") + command); }

    test::ModelEnvironment env;
    Model& model = Model::Instance();
};

TEST_F(GamePartyTest, GuardedPartyOperationsByStatus) {
    // Status goes into the game and Read is what the party reports back. The flags tell which
    // operations must be accepted. For example, a frozen party refuses Pause but accepts Start,
    // Finish, ConfirmFinish and Reset.
    struct Case {
        S Status;
        bool Mobile;
        S Read;
        bool Start, Pause, Finish, Confirm, Reset;
    };
    const Case cases[] = {
        {S::Unknown, false, S::Unknown, true, false, false, false, true},
        {S::Awaiting, false, S::Awaiting, true, false, false, false, true},
        {S::ReadyCheck, false, S::ReadyCheck, false, false, false, false, false},
        {S::Playing, false, S::Playing, false, true, true, true, true},
        {S::Frozen, false, S::Frozen, true, false, true, true, true},
        {S::Scoring, false, S::Scoring, true, false, false, true, true},
        {S::Finished, false, S::Finished, false, false, false, false, true},
        {S::Archived, false, S::Archived, false, false, false, false, false},
        // The phone client reads a waiting or paused party as playing.
        {S::Awaiting, true, S::Playing, false, true, true, true, true},
        {S::Frozen, true, S::Playing, false, true, true, true, true},
        {S::Scoring, true, S::Scoring, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.Status) + (c.Mobile ? " on the phone" : ""));
        Config::Instance().SetIsMobile(c.Mobile);
        struct Op {
            const char* Command;
            bool Expected;
            std::function<bool(GameParty&)> Run;
        };
        // Start and Resume share one flag and one command, so a party that may be started may also
        // be resumed. The empty command name marks Reset, which is checked for running no command.
        const Op ops[] = {
            {"StartGamePartyAction", c.Start, [](GameParty& p) { return p.Start(); }},
            {"StartGamePartyAction", c.Start, [](GameParty& p) { return p.Resume(); }},
            {"PauseGamePartyAction", c.Pause, [](GameParty& p) { return p.Pause(); }},
            {"FinishGamePartyAction", c.Finish, [](GameParty& p) { return p.Finish(); }},
            {"ConfirmFinishGamePartyAction", c.Confirm, [](GameParty& p) { return p.ConfirmFinish({}); }},
            {"", c.Reset, [](GameParty& p) { return p.Reset(); }},
        };
        for (const auto& op : ops) {
            // Each operation gets a new game, so none depends on what the one before it did. The
            // log is cleared afterwards, leaving only lines from the operation itself.
            NewGame(c.Status);
            env.Logger->Clear();
            EXPECT_EQ(op.Run(*Party()), op.Expected) << op.Command;
            if (*op.Command) EXPECT_EQ(Ran(op.Command), op.Expected) << op.Command;
            else EXPECT_FALSE(Ran("ResetGamePartyAction"));  // Reset only reports
            // An accepted operation only sends a request. The status stays as it was, so Pause on
            // a playing party still leaves Playing here.
            EXPECT_EQ(Party()->StoredStatus(), c.Read);
        }
        NewGame(c.Status);
        EXPECT_EQ(Party()->Status(), c.Read);
        EXPECT_EQ(Party()->StoredStatus(), c.Read);  // the phone's reading is kept
    }
}

TEST_F(GamePartyTest, NoTableIdOrADisposedPartyRefusesEverything) {
    NewGame(S::Playing);
    // This shared pointer keeps the party object alive after the model lets go of it, so calls on
    // a disposed party can be checked.
    auto party = Party();
    model.Clear();  // disposes the game and its party; the content id is gone too
    EXPECT_EQ(party->Id(), 0);
    EXPECT_EQ(party->Status(), S::Unknown);
    EXPECT_FALSE(party->Start());
    EXPECT_FALSE(party->Pause());
    EXPECT_FALSE(party->Reset());
    EXPECT_FALSE(party->ConfirmFinish({}));
    model.SetContentId(100);
    NewGame(S::Awaiting);
    model.Clear();
    model.SetMode(ModelMode::Game);
    NewGame(S::Awaiting);  // a game on a model without a table id
    // An awaiting party would normally accept Start, so the refusal comes from the missing table
    // id.
    EXPECT_FALSE(Party()->Start());
    EXPECT_FALSE(Party()->Reset());
    EXPECT_FALSE(model.CurrentGame()->Start());
    model.SetContentId(3);
    // The same game accepts Start once an id is set, so the id is looked up at the time of the
    // call and not stored when the game is created.
    EXPECT_TRUE(model.CurrentGame()->Start());
}

TEST_F(GamePartyTest, InitializeGameReplacesTheGameAndElectsOnlyInDemo) {
    model.SetConnection(GameConnection::Make<test::RecordingConnection>());
    NewGame(std::nullopt);
    EXPECT_FALSE(model.CurrentGame()->CurrentParty());
    // A missing party id is printed as nothing, which leaves the gap before the comma.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "InitializeGame: partyId , gamePartyStatus Unknown"));
    auto old = model.CurrentGame();
    NewGame(S::Frozen);
    EXPECT_NE(model.CurrentGame(), old);
    // The replaced game is cut off from the model, so code still holding it can tell by the null
    // Model() that it is no longer current.
    EXPECT_EQ(old->Model(), nullptr);
    EXPECT_EQ(Party()->Id(), 7);
    EXPECT_EQ(Party()->StatusModificationTimeUtc(), DateTime::FromUtc(2024, 1, 1));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "InitializeParty: partyId 7, gamePartyStatus Frozen"));
    // In Game mode creating a party elects no master. The Demo block below runs the same call and
    // does get one.
    EXPECT_FALSE(env.Logger->ContainsAny("CurrentUser.IsMaster"));

    model.SetMode(ModelMode::Demo);
    Config::Instance().SetPlayMode(PlayMode::Solo);
    NewGame(S::Playing);
    EXPECT_TRUE(model.CurrentPlayer()->IsMaster());

    // A new party replaces the old object.
    auto party = Party();
    model.CurrentGame()->InitializeParty(8, S::Scoring, {}, {});
    EXPECT_NE(Party(), party);
    // The old party is disposed as well as replaced: its id falls from 7 to 0.
    EXPECT_EQ(party->Id(), 0);
    model.CurrentGame()->DisposeParty();
    EXPECT_FALSE(Party());
}

// ---- Main menu and seat menus -------------------------------------------------------------------

class MenuTest : public GamePartyTest {
protected:
    // Puts local player 1 on the first seat or empties that seat. The two seats are added only
    // when there are none, so it can be called once per case without piling up seats.
    void Seat(bool seated) {
        if (model.Seats().empty()) {
            model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
            model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, std::nullopt);
        }
        model.Seats()[0]->SetPlayerId(seated ? std::optional<int32_t>(1) : std::nullopt);
        model.UpdatePlayersSeats();
    }
};

// The menu offers less than the party would accept. A scoring party accepts Reset() and a frozen
// one accepts Finish(), but neither entry is shown to the host in that state. Changing the guards
// in GameParty therefore does not by itself settle what belongs in the menu.
TEST_F(MenuTest, MainMenuOfTheHostAndOfAGuestInAGame) {
    struct Case {
        const char* Name;
        std::optional<S> Party;
        bool Host;
        bool ManageParty;
        PlayMode Play;
        bool Mobile;
        std::vector<A> Expected;
    };
    // These three entries close the menu in every case here, whatever the role or status, because
    // the local player is always seated.
    const std::vector<A> tail = {A::LeaveSeat, A::ShowSettingsDialog, A::Exit};
    // The head is taken by value and extended, so {StartGame, AbandonGame} becomes those two
    // followed by the three common entries.
    auto with = [&](std::vector<A> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // AbandonGame belongs to the host alone: a guest allowed to manage the party gets the same
    // party entries without it. In hot-seat play, pausing and finishing are left out while
    // resetting stays.
    const Case cases[] = {
        {"host, no party", std::nullopt, true, false, PlayMode::Online, false, with({A::StartGame, A::AbandonGame})},
        {"host, awaiting", S::Awaiting, true, false, PlayMode::Online, false,
         with({A::StartGame, A::ResetGame, A::AbandonGame})},
        {"host, playing", S::Playing, true, false, PlayMode::Online, false,
         with({A::PauseGame, A::FinishGame, A::ResetGame, A::AbandonGame})},
        {"host, playing hot-seat", S::Playing, true, false, PlayMode::HotSeat, false, with({A::ResetGame, A::AbandonGame})},
        {"host, frozen", S::Frozen, true, false, PlayMode::Online, false, with({A::ResumeGame, A::ResetGame, A::AbandonGame})},
        {"host, scoring", S::Scoring, true, false, PlayMode::Online, false, with({A::ResumeGame, A::AbandonGame})},
        {"host, finished", S::Finished, true, false, PlayMode::Online, false, with({A::ResetGame, A::AbandonGame})},
        {"host, unknown", S::Unknown, true, false, PlayMode::Online, false, with({A::ResetGame, A::AbandonGame})},
        {"host, ready check", S::ReadyCheck, true, false, PlayMode::Online, false, with({A::AbandonGame})},
        {"host, archived", S::Archived, true, false, PlayMode::Online, false, with({A::AbandonGame})},
        {"host on the phone, awaiting reads as playing", S::Awaiting, true, false, PlayMode::Online, true,
         with({A::PauseGame, A::FinishGame, A::ResetGame, A::AbandonGame})},
        {"guest", S::Playing, false, false, PlayMode::Online, false, tail},
        {"guest allowed to manage the party", S::Playing, false, true, PlayMode::Online, false,
         with({A::PauseGame, A::FinishGame, A::ResetGame})},
        {"guest allowed to manage, awaiting", S::Awaiting, false, true, PlayMode::Online, false,
         with({A::StartGame, A::ResetGame})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Config::Instance().SetPlayMode(c.Play);
        Config::Instance().SetIsMobile(c.Mobile);
        // The local player has id 1, so host id 1 makes it the host and 9 makes it a guest.
        model.SetHostUserId(c.Host ? std::optional<int64_t>(1) : std::optional<int64_t>(9));
        model.Setup()->TableSettings->AllowManageParty = c.ManageParty;
        Seat(true);
        // The party is created after the phone setting is in place, so an awaiting party reads as
        // playing and the menu shows Pause and Finish instead of Start.
        NewGame(c.Party);
        EXPECT_EQ(Types(model.CurrentPlayer()->GetMainActions()), c.Expected);
    }
}

TEST_F(MenuTest, MainMenuWithoutSeatsAndInTheOtherModes) {
    model.SetHostUserId(1);
    Seat(false);
    NewGame(std::nullopt);
    // Nobody seated: no start entry, and no leave entry for a player without a seat.
    EXPECT_EQ(Types(model.CurrentPlayer()->GetMainActions()), (std::vector<A>{A::AbandonGame, A::ShowSettingsDialog, A::Exit}));
    Config::Instance().SetPlatform(ClientPlatformType::WebGl);
    // On WebGl the settings entry is dropped and the rest keeps its order. The platform is then
    // set back, because the cases below expect that entry.
    EXPECT_EQ(Types(model.CurrentPlayer()->GetMainActions()), (std::vector<A>{A::AbandonGame, A::Exit}));
    Config::Instance().SetPlatform(ClientPlatformType::Android);

    struct Case {
        const char* Name;
        ModelMode Mode;
        bool Mobile;
        bool Seated;
        std::optional<S> Party;
        std::vector<A> Expected;
    };
    // The local player is still the host, yet no case here lists AbandonGame. The demo game places
    // LeaveSeat after the settings entry, unlike Game mode, and drops both it and the party
    // entries when the player has no seat.
    const Case cases[] = {
        {"undefined", ModelMode::Undefined, false, true, S::Playing, {}},
        {"preview", ModelMode::Preview, false, true, std::nullopt, {A::Exit}},
        {"setup", ModelMode::Setup, false, true, std::nullopt,
         {A::SaveSetup, A::SaveAndPublishSetup, A::ShowSettingsDialog, A::Exit}},
        {"demo on the phone", ModelMode::Demo, true, true, S::Playing, {A::ResetGame, A::ShowRules, A::GoToMenu}},
        {"demo elsewhere", ModelMode::Demo, false, true, S::Playing, {A::RestartGame, A::ShowSettingsDialog, A::LearnMore}},
        {"demo game, awaiting", ModelMode::DemoGame, false, true, S::Awaiting,
         {A::StartGame, A::ResetGame, A::ShowSettingsDialog, A::LeaveSeat, A::Exit}},
        {"demo game, playing", ModelMode::DemoGame, false, true, S::Playing,
         {A::ResetGame, A::ShowSettingsDialog, A::LeaveSeat, A::Exit}},
        {"demo game, not seated", ModelMode::DemoGame, false, false, S::Playing, {A::ShowSettingsDialog, A::Exit}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetMode(c.Mode);
        Config::Instance().SetIsMobile(c.Mobile);
        Seat(c.Seated);
        NewGame(c.Party);
        EXPECT_EQ(Types(model.CurrentPlayer()->GetMainActions()), c.Expected);
    }
    // Without a table id the demo offers no reset or restart.
    model.SetMode(ModelMode::Demo);
    Config::Instance().SetIsMobile(true);
    // Clearing the model removes the table id, so the phone's demo menu loses ResetGame and keeps
    // its other two entries.
    model.Clear();
    EXPECT_EQ(Types(model.CurrentPlayer()->GetMainActions()), (std::vector<A>{A::ShowRules, A::GoToMenu}));
}

TEST_F(MenuTest, SeatMenus) {
    model.JoinPlayer(5, "Ann", "");
    Seat(true);
    auto mine = model.Seats()[0];
    auto other = model.Seats()[1];
    other->SetPlayerId(5);
    model.UpdatePlayersSeats();
    auto me = model.CurrentPlayer();

    // A guest in a game: leave only its own seat; colours only for those who manage players.
    model.SetHostUserId(9);
    // A guest may leave its own seat but gets nothing for someone else's. AllowManagePlayers or
    // being the host opens both leaving and recolouring for the other seat.
    EXPECT_EQ(Types(me->GetSeatActions(mine)), (std::vector<A>{A::LeaveSeat}));
    EXPECT_TRUE(me->GetSeatActions(other).empty());
    model.AddSeat(3, SeatColor::Green, nullptr, nullptr, 0, std::nullopt);  // an empty seat
    model.Setup()->TableSettings->AllowManagePlayers = true;
    EXPECT_EQ(Types(me->GetSeatActions(other)), (std::vector<A>{A::LeaveSeat, A::RequestSeatColorChange}));
    model.Setup()->TableSettings->AllowManagePlayers = false;
    model.SetHostUserId(1);
    EXPECT_EQ(Types(me->GetSeatActions(other)), (std::vector<A>{A::LeaveSeat, A::RequestSeatColorChange}));
    // Nobody sits on the third seat, so there is no one to remove and only the colour can change.
    EXPECT_EQ(Types(me->GetSeatActions(model.Seats()[2])), (std::vector<A>{A::RequestSeatColorChange}));
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    // Hot-seat play removes the seat menu even for the host.
    EXPECT_TRUE(me->GetSeatActions(other).empty());
    Config::Instance().SetPlayMode(PlayMode::Online);

    model.SetMode(ModelMode::DemoGame);
    EXPECT_EQ(Types(me->GetSeatActions(other)), (std::vector<A>{A::LeaveSeat, A::RequestSeatColorChange}));
    EXPECT_TRUE(me->GetSeatActions(model.Seats()[2]).size() == 1);

    model.SetMode(ModelMode::Setup);
    // There are three seats here, so one can be both added and removed.
    EXPECT_EQ(Types(me->GetSeatActions(mine)),
              (std::vector<A>{A::RequestSeatCameraUpdate, A::GoToSeatDefaultCamera, A::RequestSeatColorChange,
                              A::RemoveSeat, A::AddSeat}));
    while (model.Seats().size() < 8) model.AddNewSeat();
    // With eight seats the table is full and AddSeat disappears.
    EXPECT_EQ(Types(me->GetSeatActions(mine)),
              (std::vector<A>{A::RequestSeatCameraUpdate, A::GoToSeatDefaultCamera, A::RequestSeatColorChange,
                              A::RemoveSeat}));
    while (model.Seats().size() > 2) model.RemoveSeat(model.Seats().back());
    // With two seats left RemoveSeat disappears and AddSeat is back. Seats were taken from the end
    // of the list, so the first seat is still the one being asked about.
    EXPECT_EQ(Types(me->GetSeatActions(mine)),
              (std::vector<A>{A::RequestSeatCameraUpdate, A::GoToSeatDefaultCamera, A::RequestSeatColorChange,
                              A::AddSeat}));
    model.SetMode(ModelMode::Preview);
    EXPECT_TRUE(me->GetSeatActions(mine).empty());
    EXPECT_TRUE(me->GetSeatActions(nullptr).empty());
}

TEST_F(MenuTest, PlayerOperationsActOnlyWhereTheyMay) {
    model.JoinPlayer(5, "Ann", "");
    auto me = model.CurrentPlayer();
    auto ann = model.PlayerById(5);
    EXPECT_EQ(me->GetFriendAction(A::AddFriend, 5)->Type(), A::AddFriend);
    EXPECT_EQ(me->GetFriendAction(A::RemoveFriend, 5)->Type(), A::RemoveFriend);
    // Any type other than adding or removing a friend, such as Exit, gives a null action, so
    // callers must check the result.
    EXPECT_FALSE(me->GetFriendAction(A::Exit, 5));

    // The tap is set up before the calls because the bus refuses to queue an event whose name
    // nobody has subscribed to.
    test::EventTap tap({Model::Events::ApplicationExit, Model::Events::AfkStatusSet});
    ann->QuitApp();  // not the local player
    me->QuitApp();
    auto queued = tap.DrainQueued();
    // Two calls leave one event, so quitting another player's app queues nothing.
    ASSERT_EQ(test::EventTap::Names(queued), std::vector<std::string>{"Application.Exit"});
    EXPECT_EQ(std::dynamic_pointer_cast<Model::Events::ApplicationExitEvent>(queued[0])->Args(), me);

    me->PromoteToHost();
    // The log is not cleared between the two promotions, so the refused one has to be checked
    // first.
    EXPECT_FALSE(Ran("PromoteHostAction"));
    ann->PromoteToHost();
    EXPECT_TRUE(Ran("PromoteHostAction"));

    me->SetAfk(AfkStatus::Away);  // no seat: nothing
    Seat(true);
    me->SetAfk(AfkStatus::Away);
    // A single entry covers both SetAfk calls: the one made without a seat added nothing.
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.AfkStatus.StatusSet"});

    EXPECT_TRUE(me->SendChatMessage("hello"));
    // Empty text is refused even where chat is allowed.
    EXPECT_FALSE(me->SendChatMessage(""));
    model.SetMode(ModelMode::Setup);
    EXPECT_FALSE(me->SendChatMessage("hello"));
    model.SetMode(ModelMode::Demo);
    model.Clear();
    EXPECT_FALSE(me->SendChatMessage("hello"));  // no table id
}

// In Game mode the party's status decides: joining is open with no party or while it is unknown,
// awaiting, playing or frozen, and closed in the other states. Demo and DemoGame ignore the
// status, so even a finished or archived party can be joined, while Setup and Preview refuse.
TEST_F(MenuTest, AbleJoinSeat) {
    model.JoinPlayer(5, "Ann", "");
    Seat(false);
    auto free = model.Seats()[1];
    auto taken = model.Seats()[0];
    taken->SetPlayerId(5);  // Ann is offline: the seat is still taken
    struct Case {
        ModelMode Mode;
        std::optional<S> Party;
        bool Able;
    };
    const Case cases[] = {
        {ModelMode::Game, std::nullopt, true},       {ModelMode::Game, S::Awaiting, true},
        {ModelMode::Game, S::Playing, true},         {ModelMode::Game, S::Unknown, true},
        {ModelMode::Game, S::Frozen, true},          {ModelMode::Game, S::ReadyCheck, false},
        {ModelMode::Game, S::Scoring, false},        {ModelMode::Game, S::Finished, false},
        {ModelMode::Game, S::Archived, false},       {ModelMode::Demo, S::Finished, true},
        {ModelMode::DemoGame, S::Archived, true},    {ModelMode::Setup, std::nullopt, false},
        {ModelMode::Preview, std::nullopt, false},
    };
    auto me = model.CurrentPlayer();
    for (const auto& c : cases) {
        model.SetMode(c.Mode);
        NewGame(c.Party);
        EXPECT_EQ(me->AbleJoinSeat(free.get()), c.Able) << EnumName(c.Mode);
        // Checked in every row, so no mode or status lets the player take an occupied seat.
        EXPECT_FALSE(me->AbleJoinSeat(taken.get()));
    }
    EXPECT_FALSE(me->AbleJoinSeat(nullptr));
}

}  // namespace
}  // namespace cv
