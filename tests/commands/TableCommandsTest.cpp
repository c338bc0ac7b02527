/*
 * Checks the kinds, argument checks and visible effects of table commands against the Model
 * singleton. Commands are built directly and, where the effect matters, run with Execute(); the
 * outcome is then read from the test logger, from a tapped event or from the seat itself. The
 * fixture starts a test in game mode with content id 100 and current player 1, who has no seat
 * until a test adds one. Rows of a case table share that one model, so a row must set everything
 * its result depends on.
 */
#include <gtest/gtest.h>

#include "commands/party/AbandonGamePartyAction.h"
#include "commands/presence/AddFriendAction.h"
#include "commands/party/ConfirmFinishGamePartyAction.h"
#include "commands/party/ExitGameAction.h"
#include "commands/party/FinishGamePartyAction.h"
#include "commands/presence/GameEnterAction.h"
#include "commands/party/GoToMenuAction.h"
#include "commands/seat/JoinSeatAction.h"
#include "commands/party/LearnMoreAction.h"
#include "commands/seat/LeaveSeatAction.h"
#include "commands/party/PassTurnAction.h"
#include "commands/party/PauseGamePartyAction.h"
#include "commands/frame/QueueEventAction.h"
#include "commands/presence/RemoveFriendAction.h"
#include "commands/party/ResetGamePartyAction.h"
#include "commands/party/ResumeGamePartyAction.h"
#include "commands/presence/SetTextStatusAction.h"
#include "commands/party/ShowHelpAction.h"
#include "commands/party/ShowRulesAction.h"
#include "commands/party/ShowSettingsDialogAction.h"
#include "commands/party/StartGamePartyAction.h"
#include "commands/party/SwitchStepAction.h"
#include "commands/party/SyncPlayersScoreAction.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "platform/http/HttpWebClientFactory.h"

namespace cv {
namespace {

// Members are initialised in declaration order, so env is already built when the fixture asks for
// Model::Instance(). Keep env above model.
class TableCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The commands also call the web API; nothing is pumped, so no request leaves.
        Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
        HttpWebClientFactory::Install();
        model.SetMode(ModelMode::Game);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
    }
    test::ModelEnvironment env;
    Model& model = Model::Instance();
};

TEST_F(TableCommandsTest, KindsOfTheCommands) {
    Model* m = &model;
    struct Case {
        std::shared_ptr<IAction> Action;
        ActionType Type;
    };
    const Case cases[] = {
        {std::make_shared<PassTurnAction>(m, SeatColor::Red, 0), ActionType::PassTurn},
        {std::make_shared<SwitchStepAction>(m, 1, false), ActionType::PassTurn},  // no kind of its own
        {std::make_shared<AddFriendAction>(5), ActionType::AddFriend},
        {std::make_shared<RemoveFriendAction>(5), ActionType::RemoveFriend},
        {std::make_shared<StartGamePartyAction>(m, 100), ActionType::StartGame},
        {std::make_shared<PauseGamePartyAction>(m, 100), ActionType::PauseGame},
        {std::make_shared<ResumeGamePartyAction>(m, 100), ActionType::ResumeGame},
        {std::make_shared<FinishGamePartyAction>(m, 100), ActionType::FinishGame},
        {std::make_shared<ConfirmFinishGamePartyAction>(m, 100, std::vector<GamePartyScore>{}), ActionType::ConfirmFinishGame},
        {std::make_shared<ResetGamePartyAction>(m, 100), ActionType::ResetGame},
        {std::make_shared<AbandonGamePartyAction>(m, 100), ActionType::AbandonGame},
        {std::make_shared<GameEnterAction>(m), ActionType::GameEnter},
    };
    // The message names the expected kind, so a failure in either of the two PassTurn rows prints
    // the same name.
    for (const auto& c : cases) EXPECT_EQ(c.Action->Type(), c.Type) << EnumName(c.Type);
    // Pins the number itself, so a change to the enum that shifts GoToMenu fails here.
    EXPECT_EQ(static_cast<int32_t>(ActionType::GoToMenu), 49);
}

TEST_F(TableCommandsTest, RequiredArgumentsAreChecked) {
    struct Case {
        const char* Param;
        std::function<void()> Make;
    };
    // The lambdas build a temporary and drop it, because the null check belongs to the constructor
    // and Execute() is not needed. The spelling of the parameter name counts, including case:
    // ShowRulesAction and GoToMenuAction report "Model", the other model commands "model".
    const Case cases[] = {
        {"seat", [] { JoinSeatAction(nullptr); }},
        {"Seat", [] { SetTextStatusAction(nullptr, nullptr); }},
        {"model", [] { PassTurnAction(nullptr, SeatColor::Red, 0); }},
        {"model", [] { GameEnterAction(nullptr); }},
        {"player", [] { ExitGameAction(nullptr); }},
        {"player", [] { ShowHelpAction(nullptr); }},
        {"player", [] { LearnMoreAction(nullptr); }},
        {"model", [] { ShowSettingsDialogAction(nullptr); }},
        {"Model", [] { ShowRulesAction(nullptr); }},
        {"Model", [] { GoToMenuAction(nullptr); }},
        {"event", [] { QueueEventAction(nullptr); }},
        {"model", [] { SyncPlayersScoreAction(nullptr); }},
        {"model", [] { SwitchStepAction(nullptr, 1, false); }},
    };
    for (const auto& c : cases) {
        // A plain try block is used because the caught exception's ParamName() has to be compared.
        // ADD_FAILURE does not end the test, so the remaining rows still run when a constructor
        // accepts null.
        try {
            c.Make();
            ADD_FAILURE() << c.Param;
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.Param);
        }
    }
}

TEST_F(TableCommandsTest, ALeaveForAPlayerWithoutASeatStopsQuietly) {
    // The seat belongs to player 7 while the current player is 1, so a leave on behalf of the
    // current player finds no seat of its own.
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 7);
    LeaveSeatAction(false, seat, true).Execute();  // acting for the current player, who has no seat
    LeaveSeatAction(false, nullptr, false).Execute();
    // This check has to precede the third leave: the log is not cleared in between, and that call
    // does write the line.
    EXPECT_FALSE(env.Logger->ContainsAny("Leave seat action"));
    LeaveSeatAction(true, seat, false).Execute();
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "Leave seat action for seat'Blue'."));
}

TEST_F(TableCommandsTest, ANullTextStatusClearsTheSeatsStatus) {
    auto seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    SetTextStatusAction(seat, nullptr).Execute();
    auto current = seat->UserTextStatus()->Current();
    // Clearing leaves a status object with Unknown, -1 and an empty text, not a null pointer, so
    // readers of Current() still get something to look at.
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Type, TextStatusType::Unknown);
    EXPECT_EQ(current->Idx, -1);
    EXPECT_TRUE(current->Text.empty());
}

TEST_F(TableCommandsTest, GameEntryAndSettingsFollowTheirModes) {
    struct Case {
        ModelMode Mode;
        bool Mobile;
        PlayMode Play;
        bool Announces;
    };
    // The rows show two reasons for silence: Setup mode, even when online, and a mobile device in
    // HotSeat or Solo play. Being mobile is not enough by itself, as the DemoGame row with Online
    // play still announces.
    const Case cases[] = {
        {ModelMode::Game, false, PlayMode::Online, true},   {ModelMode::Demo, false, PlayMode::Online, true},
        {ModelMode::DemoGame, true, PlayMode::Online, true}, {ModelMode::Setup, false, PlayMode::Online, false},
        {ModelMode::Demo, true, PlayMode::HotSeat, false},  {ModelMode::Demo, true, PlayMode::Solo, false},
    };
    for (const auto& c : cases) {
        model.SetMode(c.Mode);
        Config::Instance().SetIsMobile(c.Mobile);
        Config::Instance().SetPlayMode(c.Play);
        // Without this, the line written by an earlier row would satisfy the search for a later
        // one.
        env.Logger->Clear();
        GameEnterAction(&model).Execute();
        EXPECT_EQ(env.Logger->ContainsAny("Execute GameEnterAction"), c.Announces) << EnumName(c.Mode);
    }
    // The tap starts after the loop, and the dialog is requested in the state left by its last
    // row: Demo, mobile, Solo.
    test::EventTap tap({Model::Events::ShowSettingsDialog});
    ShowSettingsDialogAction(&model).Execute();
    EXPECT_EQ(tap.RaisedNames(), std::vector<std::string>{"Application.ShowSettings"});  // raised at once
    model.Clear();
    ShowSettingsDialogAction(&model).Execute();  // no table id: nothing
    // The tap saw one event before, so this holds only because reading RaisedNames() also empties
    // it.
    EXPECT_TRUE(tap.RaisedNames().empty());
}

}  // namespace
}  // namespace cv
