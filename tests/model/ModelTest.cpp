/*
 * Covers the life of the single Model instance: its state when new, temporary ids, clearing, the
 * zero camera setting, and the conditions that Start, Restart and Synchronize check before acting.
 * Results are read in three places: the model's getters, the events a tap collects, and the
 * captured log, where an executed action is recognised by its line. The tests share one model per
 * process, so the environment object in the fixture has to come before the reference to it.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/AuthHandler.h"
#include "service/records/CameraSettings.h"
#include "service/web/SessionLimitsHandler.h"
#include "model/ModelTestSupport.h"

namespace cv {
namespace {

class ModelTest : public ::testing::Test {
protected:
    test::ModelEnvironment env;
    Model& model = Model::Instance();
};

TEST_F(ModelTest, OneModelPerProcessWithTheLocalPlayerInItsList) {
    EXPECT_EQ(&Model::Instance(), &model);
    // The message is checked in the inner handler, which then throws the exception on; without
    // that, EXPECT_THROW would see a block that ended normally and fail.
    EXPECT_THROW(
        {
            try {
                Model second;
            } catch (const ApplicationException& e) {
                EXPECT_STREQ(e.what(), "Model already initialized");
                throw;
            }
        },
        ApplicationException);
    ASSERT_TRUE(model.CurrentPlayer());
    auto players = model.Players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], model.CurrentPlayer());
    EXPECT_EQ(model.CurrentPlayer()->Model(), &model);
    EXPECT_EQ(model.Mode(), ModelMode::Undefined);
    EXPECT_FALSE(model.ContentId().has_value());
    EXPECT_TRUE(model.Elements().empty());
    EXPECT_TRUE(model.Seats().empty());
    EXPECT_FALSE(model.Connection());
}

TEST_F(ModelTest, PlayersIsASnapshot) {
    // Players() hands out a copy of the list, so this one still has a single entry after the join,
    // while a new call returns two.
    auto before = model.Players();
    model.JoinPlayer(7, "Ann", "", nullptr, 0);
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(model.Players().size(), 2u);
}

// No element is added between the calls, so the steps come from remembering issued ids and not
// from looking at the model's elements.
TEST_F(ModelTest, TemporaryIdsStepDownAndAreNeverIssuedTwice) {
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -1);
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -2);
    EXPECT_EQ(model.GenerateTemporarlyElementId(), -3);
}

TEST_F(ModelTest, ModeAndContentId) {
    model.SetMode(ModelMode::Game);
    model.SetContentId(42);
    EXPECT_EQ(model.Mode(), ModelMode::Game);
    EXPECT_EQ(model.ContentId(), 42);
}

TEST_F(ModelTest, ClearElementsRaisesEmptyAtOnceEvenWithoutElements) {
    test::EventTap tap({Model::Events::ModelEmpty});
    model.ClearElements();
    // Taken before the queue is drained, to show that the event was raised directly inside
    // ClearElements and did not wait for delivery.
    auto raised = tap.TakeRaised();
    ASSERT_EQ(test::EventTap::Names(raised), std::vector<std::string>{"Model.Empty"});
    auto empty = std::dynamic_pointer_cast<Model::Events::ModelEmptyEvent>(raised[0]);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Args(), &model);
    EXPECT_EQ(empty->InitiatedBy(), model.CurrentPlayer());
    EXPECT_TRUE(tap.DrainQueued().empty());
}

TEST_F(ModelTest, ClearDisposesTheGameWithAWarningAndKeepsOnlyTheLocalPlayer) {
    model.SetMode(ModelMode::Game);
    model.SetContentId(5);
    model.SetInfo(std::make_shared<Model::ModelInfo>());
    model.JoinNetworkPlayer(2, "Bo", 2, "", ClientPlatformType::Android, false, 0);
    model.JoinNetworkPlayer(1, "Me", 1, "", ClientPlatformType::Android, true, 0);
    // The local id changes to 3 after the joins, so the test can tell what Clear keeps from what
    // it resets: the id stays 3 while the network id becomes -1.
    model.UpdateCurrentPlayerId(3);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 2);
    // This pointer, like those to the game and the party below, keeps its object alive after the
    // model drops it, so the effects of disposal can be read.
    auto other = model.PlayerById(2);
    ASSERT_TRUE(other && other->Seat());
    model.InitializeGame(nullptr, std::make_shared<Model::SetupInfo>(), nullptr, 9, GamePartyStatus::Playing, {}, {});
    auto game = model.CurrentGame();
    ASSERT_TRUE(game && game->CurrentParty());
    auto party = game->CurrentParty();

    // Both handlers are installed first, so that Clear has something to uninstall.
    model.AuthHandler().Install(&model);
    model.SessionLimitsHandler().Install(&model);
    env.Logger->Clear();
    model.Clear();
    EXPECT_FALSE(model.AuthHandler().IsInstalled());
    EXPECT_FALSE(model.SessionLimitsHandler().IsInstalled());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "<color=red>Clear </color>: <color=orange>_currentGame.Dispose() </color>"));
    EXPECT_FALSE(model.CurrentGame());
    EXPECT_EQ(game->Model(), nullptr);
    EXPECT_EQ(party->Id(), 0);
    EXPECT_TRUE(model.Seats().empty());
    EXPECT_FALSE(model.Info());
    EXPECT_FALSE(model.ContentId().has_value());
    EXPECT_EQ(model.Mode(), ModelMode::Game);  // kept for the load path
    ASSERT_EQ(model.Players().size(), 1u);
    auto me = model.CurrentPlayer();
    EXPECT_FALSE(me->IsMaster());
    EXPECT_EQ(me->Status(), PlayerStatus::Offline);
    EXPECT_EQ(me->NetworkId(), -1);
    EXPECT_EQ(me->Id(), 3);
    EXPECT_EQ(other->Id(), -1);  // disposed
    EXPECT_EQ(other->Model(), nullptr);

    env.Logger->Clear();
    model.Clear();  // without a game: no warning
    EXPECT_FALSE(env.Logger->ContainsAny("_currentGame.Dispose()"));
}

TEST_F(ModelTest, ZeroCameraReadsTheFirstPresetOfTheSetupText) {
    // Without a setup there is no text to read or write: the getter gives null and the setter
    // returns quietly.
    EXPECT_FALSE(model.ZeroCamera());
    model.SetZeroCamera(std::make_shared<CameraSettings>(Vector3(1, 2, 3), 4, 5, 6));  // no setup: nothing happens
    auto setup = std::make_shared<Model::SetupInfo>();
    model.SetSetup(setup);
    struct Case {
        std::string Text;
        bool Present;
        float Zoom;
    };
    // Empty or unreadable text gives no camera. A single object is accepted as well as an array,
    // of which the first entry counts, so the fourth row gives zoom 4. A null first entry is not
    // skipped in favour of the 5 behind it.
    const Case cases[] = {
        {"", false, 0},
        {"not json", false, 0},
        {R"({"Zoom":3})", true, 3},
        {R"([{"Zoom":4},{"Zoom":5}])", true, 4},
        {R"([null,{"Zoom":5}])", false, 0},
    };
    for (const auto& c : cases) {
        // The text is changed behind the model's back through the shared setup, so the getter must
        // parse it on each call; a remembered camera would fail from the third row on.
        setup->ZeroCamera = c.Text;
        auto camera = model.ZeroCamera();
        EXPECT_EQ(camera != nullptr, c.Present) << c.Text;
        if (camera) {
            EXPECT_FLOAT_EQ(camera->Zoom, c.Zoom);
        }
    }
    model.SetZeroCamera(std::make_shared<CameraSettings>(Vector3(1, 0, 0), 0, 2, 0));
    // Zero values are left out of the text: of the position (1, 0, 0) only X is written, and of
    // the three numbers after it only the zoom 2.
    EXPECT_EQ(setup->ZeroCamera, R"({"Position":{"X":1.0},"Zoom":2.0})");
    model.SetZeroCamera(nullptr);
    EXPECT_EQ(setup->ZeroCamera, "");
}

TEST_F(ModelTest, StartWithoutConnectionOnlyWritesItsFirstLine) {
    test::EventTap tap({Model::Events::UpdateTurnbased});
    // A seat with the local player is present, so the missing turn event below is not simply due
    // to an empty table.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, model.CurrentPlayer()->Id());
    model.Start();
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Info, "<color=red>Model </color>: Start()"));
    EXPECT_FALSE(env.Logger->ContainsAny("Connection.Start()"));
    EXPECT_TRUE(tap.DrainQueued().empty());
}

TEST_F(ModelTest, RestartAndSynchronizeNeedTheirPreconditions) {
    // The reset calls the web API; nothing is pumped, so no request leaves.
    Config::Instance().SetApiUrl("http://127.0.0.1:9/api/");
    HttpWebClientFactory::Install();
    model.Restart();  // no content id: nothing
    EXPECT_FALSE(env.Logger->ContainsAny("Execute ResetGamePartyAction"));
    // The content id is the one thing that changes between the two Restart calls, so it is what
    // decides whether the reset runs.
    model.SetContentId(8);
    model.Restart();
    EXPECT_TRUE(env.Logger->ContainsAny("Execute ResetGamePartyAction"));

    // Synchronize needs two things at once, and each is withheld in turn: first a game mode
    // without being master, then master in setup mode. The last call has both, and it shows that
    // DemoGame counts as a game mode.
    model.SetMode(ModelMode::Game);
    model.Synchronize();  // not master
    EXPECT_FALSE(env.Logger->ContainsAny("Execute SyncTableAction"));
    model.SetMode(ModelMode::Setup);
    model.InitializeMasterClient();
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());
    model.Synchronize();  // master, but not in a game mode
    EXPECT_FALSE(env.Logger->ContainsAny("Execute SyncTableAction"));
    model.SetMode(ModelMode::DemoGame);
    model.Synchronize();
    EXPECT_TRUE(env.Logger->ContainsAny("Execute SyncTableAction"));
}

}  // namespace
}  // namespace cv
