/*
 * Checks how a party's score list travels between clients and how the menu commands reach the
 * application. The fixture gives the model a setup with a finish mode and makes the peer the
 * room's master, so that a local list is sent and a list from the peer is accepted. Outgoing lists
 * are read back from the scripted room, while incoming ones are delivered through a peer and then
 * looked up in the party. A tap on the score event shows whether a change was announced. The menu
 * commands run from one table against a second tap that tells raised events from queued ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/party/ExitGameAction.h"
#include "commands/party/GoToMenuAction.h"
#include "commands/party/LearnMoreAction.h"
#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/QueueEventAction.h"
#include "commands/party/ShowHelpAction.h"
#include "commands/party/ShowRulesAction.h"
#include "commands/party/ShowSettingsDialogAction.h"
#include "commands/party/SyncPlayersScoreAction.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"

namespace cv {
namespace {

using test::EventTap;
using Json = nlohmann::json;

// The online party; player 8 is the room's master.
class ScoresAndMenuTest : public test::OnlinePartyTest {
protected:
    // The base set-up comes first because the lines after it use the model and the peer. The tap
    // is drained last, so events queued while the party is built don't count in the tests.
    void SetUp() override {
        OnlinePartyTest::SetUp();
        auto setup = std::make_shared<Model::SetupInfo>();
        // A finish mode is needed for sending: with None the command stays silent, as the case
        // table further down shows.
        setup->FinishMode = GameFinishMode::VictoryPoints;
        model.SetSetup(setup);
        // Lists are taken from the master alone, so the peer's messages are applied here and the
        // third player's are refused.
        MakeMaster(peer->User());
        tap.DrainQueued();
    }
    std::shared_ptr<GameParty> Party() { return model.CurrentGame()->CurrentParty(); }
    // Gives 0 both for a missing list and for an empty one; a test that must tell them apart asks
    // the optional itself.
    size_t ScoreCount() { return Party()->Scores() ? Party()->Scores()->size() : 0; }
    // Puts the text under the same key the outgoing message uses and doesn't parse it, so broken
    // JSON can be delivered too.
    static RoomTable Scores(const std::string& text) { return {{ParameterCode::CustomString, RoomValue(text)}}; }

    EventTap tap{Model::Events::PlayersScoreChanged};
};

// ---- Scores ---------------------------------------------------------------------------------

TEST_F(ScoresAndMenuTest, TheScoreListGoesToTheOthersAsJsonAndStaysAsItIsHere) {
    // Player 8 has an empty name and a score of 0 on purpose: both are left out of the JSON below,
    // while place and seat stay.
    Party()->SetScores(std::vector<GamePartyScore>{{7, "Me", 12, 1, SeatColor::Blue}, {8, "", 0, 2, SeatColor::Red}});
    SyncPlayersScoreAction(&model).Execute();
    auto sent = room->SentWith(NotificationCode::PlayersScoreChanged);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    const auto* text = sent[0].Data.Find(ParameterCode::CustomString);
    ASSERT_TRUE(text && text->As<std::string>());
    // Both sides are parsed, so key order and spacing don't matter. Seats travel as numbers: Blue
    // is 1 and Red is 2.
    EXPECT_EQ(Json::parse(R"([{"UserId":7,"UserName":"Me","Score":12,"Place":1,"Seat":1},{"UserId":8,"Place":2,"Seat":2}])"),
              Json::parse(*text->As<std::string>()));
    EXPECT_EQ(ScoreCount(), 2u);
    // Sending is no change on this side, so the score event must not be queued.
    EXPECT_TRUE(tap.QueuedNames().empty());
}

// A party that has no scores sends the JSON null; an empty list is sent as an empty list.
TEST_F(ScoresAndMenuTest, APartyWithoutScoresSendsNullAndAnEmptyListAnEmptyList) {
    // Runs before SetScores, while the party still has no list; the second run finds a list with
    // no entries.
    SyncPlayersScoreAction(&model).Execute();
    Party()->SetScores(std::vector<GamePartyScore>{});
    SyncPlayersScoreAction(&model).Execute();
    auto sent = room->SentWith(NotificationCode::PlayersScoreChanged);
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> texts;
    for (const auto& message : sent) {
        const auto* text = message.Data.Find(ParameterCode::CustomString);
        ASSERT_TRUE(text && text->As<std::string>());
        texts.push_back(*text->As<std::string>());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"null", "[]"}));
}

// The cases share one model and one room, whose sent messages add up, so the expected number is a
// running total.
TEST_F(ScoresAndMenuTest, NoListIsSentWithoutAFinishModeOrOutsideTheGameModes) {
    struct Case {
        const char* Name;
        GameFinishMode Finish;
        ModelMode Mode;
        bool Sends;
    };
    // The two silent rows each differ from the first row in one value, the finish mode or the
    // model mode, which pins down what stops the message.
    const Case cases[] = {
        {"points in a game", GameFinishMode::VictoryPoints, ModelMode::Game, true},
        {"victory and defeat in a demo game", GameFinishMode::VictoryAndDefeat, ModelMode::DemoGame, true},
        {"cooperative in a demo", GameFinishMode::Cooperative, ModelMode::Demo, true},
        {"no finish mode", GameFinishMode::None, ModelMode::Game, false},
        {"the setup editor", GameFinishMode::VictoryPoints, ModelMode::Setup, false},
    };
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.Setup()->FinishMode = c.Finish;
        model.SetMode(c.Mode);
        SyncPlayersScoreAction(&model).Execute();
        // The total goes 1, 2, 3 for the sending rows and stays at 3 for the others.
        if (c.Sends) ++count;
        EXPECT_EQ(room->SentWith(NotificationCode::PlayersScoreChanged).size(), count);
    }
    // Has to follow the loop, which writes through the setup. The mode goes back to Game so that
    // the missing setup is the one thing left to stop the message.
    model.SetSetup(nullptr);
    model.SetMode(ModelMode::Game);
    SyncPlayersScoreAction(&model).Execute();
    EXPECT_EQ(room->SentWith(NotificationCode::PlayersScoreChanged).size(), count);
}

// The old list has players 7 and 9 and the new one player 8 alone. One entry afterwards proves
// that the list is replaced and not merged by player.
TEST_F(ScoresAndMenuTest, AListFromTheMasterReplacesTheWholeListHere) {
    Party()->SetScores(
        std::vector<GamePartyScore>{{7, "Me", 1, 1, SeatColor::Blue}, {9, "Old", 1, 3, SeatColor::Yellow}});
    peer->Send(NotificationCode::PlayersScoreChanged, Scores(R"([{"UserId":8,"Score":20,"Place":1,"Seat":2}])"));
    ASSERT_EQ(ScoreCount(), 1u);
    EXPECT_EQ((*Party()->Scores())[0].UserId, 8);
    EXPECT_EQ((*Party()->Scores())[0].Score, 20);
    EXPECT_EQ((*Party()->Scores())[0].Seat, SeatColor::Red);
    // Reading the names also empties the tap: the same single name is expected again after the
    // second message.
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Players.Score.Changed"});
    // No list at all leaves no scores, and is still announced.
    peer->Send(NotificationCode::PlayersScoreChanged, Scores("null"));
    // Asks the optional itself, since ScoreCount would also be 0 for an empty list.
    EXPECT_FALSE(Party()->Scores().has_value());
    EXPECT_EQ(tap.QueuedNames(), std::vector<std::string>{"Model.Players.Score.Changed"});
}

// A wrong sender is logged as a warning and an unreadable payload as an error. In both cases the
// old entry stays and no event is queued.
TEST_F(ScoresAndMenuTest, AListFromAnotherPlayerOrOneThatIsNotAListChangesNothing) {
    Party()->SetScores(std::vector<GamePartyScore>{{7, "Me", 1, 1, SeatColor::Blue}});
    struct Case {
        const char* Name;
        const test::ScriptedRoom::Peer* From;
        RoomTable Data;
        LogLevel Level;
        const char* Reason;
    };
    // The first row has a readable list from the wrong sender. The others come from the master, so
    // they pass the sender check and fail on their content.
    const Case cases[] = {
        {"not the master", third, Scores(R"([{"UserId":9,"Score":99}])"), LogLevel::Warn, "not the room's master"},
        {"malformed text", peer, Scores(R"([{"UserId":8,"Score":)"), LogLevel::Error, "could not be handled"},
        {"not a list", peer, Scores(R"({"UserId":8})"), LogLevel::Error, "could not be handled"},
        {"a wrong value type", peer, {{ParameterCode::CustomString, RoomValue(int32_t{5})}}, LogLevel::Error,
         "could not be handled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Three rows expect the same log text, so without clearing, a line from an earlier row
        // would satisfy a later one.
        env.Logger->Clear();
        c.From->Send(NotificationCode::PlayersScoreChanged, c.Data);
        EXPECT_TRUE(env.Logger->Contains(c.Level, c.Reason));
        // Must stop the test on failure, because the next line reads entry 0.
        ASSERT_EQ(ScoreCount(), 1u);
        EXPECT_EQ((*Party()->Scores())[0].UserId, 7);
        EXPECT_TRUE(tap.QueuedNames().empty());
    }
    // Without a party the list has nowhere to go.
    model.CurrentGame()->DisposeParty();
    // An empty list from the master is valid in itself, which leaves the disposed party as the
    // reason that nothing is announced.
    peer->Send(NotificationCode::PlayersScoreChanged, Scores("[]"));
    EXPECT_TRUE(tap.QueuedNames().empty());
}

// ---- Menu commands --------------------------------------------------------------------------

TEST_F(ScoresAndMenuTest, EachMenuCommandHandsItsEventToTheApplication) {
    struct Case {
        std::shared_ptr<IAction> Action;
        ActionType Type;
        const char* Line;  // "" for none
        std::string Event;
        // True when Execute raises the event directly, false when it puts it in the queue. The
        // settings dialog is the one row that raises.
        bool Raised;
    };
    auto player = model.CurrentPlayer();
    auto seat = model.Seats()[0];
    const Case cases[] = {
        {std::make_shared<ExitGameAction>(player), ActionType::Exit, "Execute ExitGameAction", "Application.Exit", false},
        {std::make_shared<ShowHelpAction>(player), ActionType::Help, "Execute ShowHelpAction", "Application.Help", false},
        {std::make_shared<LearnMoreAction>(player), ActionType::LearnMore, "Execute LearnMoreAction",
         "Application.LearnMore", false},
        {std::make_shared<ShowSettingsDialogAction>(&model), ActionType::ShowSettingsDialog, "Show settings dialog.",
         "Application.ShowSettings", true},
        {std::make_shared<ShowRulesAction>(&model), ActionType::ShowRules, "Execute ShowRulesAction", "Model.ShowRules",
         false},
        {std::make_shared<GoToMenuAction>(&model), ActionType::GoToMenu, "Execute GoToMenuAction", "Model.GoToMenu",
         false},
        {std::make_shared<QueueEventAction>(std::make_shared<Model::Events::SeatUpdatedEvent>(seat)),
         ActionType::QueueEvent, "", "Model.Seat.Updated", false},
    };
    // A tap of its own, as the fixture's tap listens to score changes alone. It is created before
    // the first action runs.
    EventTap menu{Model::Events::ApplicationExit, Model::Events::ShowHelp,  Model::Events::LearnMore,
                  Model::Events::ShowSettingsDialog, Model::Events::ShowRules, Model::Events::GoToMenu,
                  Model::Events::SeatUpdated};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event);
        env.Logger->Clear();
        EXPECT_EQ(c.Action->Type(), c.Type);
        c.Action->Execute();
        const std::vector<std::string> expected{c.Event};
        // Both lists are read in each round, which also empties them, so the next case finds its
        // own event and nothing older.
        const auto raised = menu.RaisedNames();
        const auto queued = menu.QueuedNames();
        EXPECT_EQ(c.Raised ? raised : queued, expected);
        EXPECT_TRUE((c.Raised ? queued : raised).empty());
        // QueueEventAction has an empty line here: it passes on the event it was given without an
        // "Execute" entry in the log.
        if (*c.Line) EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, c.Line));
        else EXPECT_FALSE(env.Logger->ContainsAny("Execute"));
    }
}

}  // namespace
}  // namespace cv
