// A new local game dealt from a setup's manifest with an injected random source, and the
// hot-seat and solo seating of the local build.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Random.h"
#include "base/RandomProvider.h"
#include "commands/table/BaseTableAction.h"
#include "model/Config.h"
#include "model/states/ContainerStateText.h"
#include "model/states/ContainerStateInfo.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateText.h"
#include "model/loading/GameStateProvider.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "service/json/JsonRecord.h"
#include "support/Fixtures.h"

namespace cv::test {
namespace {

using Response = BaseTableAction::ApiResponse;

std::shared_ptr<Response> SetupManifest() {
    return Config::Instance().JsonConverter()->To<Response>(ReadFixture("table/setup-manifest.json"));
}

const ElementSetupState& Record(const std::vector<ElementSetupState>& records, int32_t id) {
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const ElementSetupState& r) { return r.GameSetupElementId == id; });
    if (found == records.end()) throw std::runtime_error("no record " + std::to_string(id));
    return *found;
}

class NewGameTest : public ::testing::Test {
protected:
    void TearDown() override {
        BaseTableAction::LastResponse.reset();
        Config::Instance().SetIsMobile(false);
        Config::Instance().SetPlayMode(PlayMode::Online);
    }
    std::vector<ElementSetupState> Deal(int32_t seed) {
        RandomProvider::Install(std::make_shared<Random>(seed));
        return BaseTableAction::GenerateGameState(*SetupManifest());
    }

    ModelEnvironment env;
};

TEST_F(NewGameTest, PlaceholdersDecksRotationsAndFacesAreDealtFromTheRandomSource) {
    std::set<int> twentyFaces;
    for (int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(seed);
        const auto game = Deal(seed);
        std::vector<int32_t> ids;
        for (const auto& r : game) ids.push_back(r.GameSetupElementId);
        // Any-kind and manifest-less records are left out.
        EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 19}));

        // Three placeholders draw 11, 12, 13 once each; the fourth stays a placeholder.
        std::multiset<int32_t> drawn{Record(game, 1).ElementId, Record(game, 2).ElementId, Record(game, 3).ElementId};
        EXPECT_EQ(drawn, (std::multiset<int32_t>{11, 12, 13}));
        EXPECT_EQ(Record(game, 4).ElementId, 900);
        // A candidate without a manifest is drawn with no behaviour and nothing breaks.
        EXPECT_EQ(Record(game, 19).ElementId, 555);

        // The deck of placeholders is shuffled, the other keeps its order.
        auto deck = ContainerStateText::Read(Record(game, 5).Properties);
        std::multiset<int32_t> members(deck->Elements().begin(), deck->Elements().end());
        EXPECT_EQ(members, (std::multiset<int32_t>{1, 2, 3}));
        EXPECT_EQ(Record(game, 6).Properties, "{\"Elements\":[7,8]}");

        // Faces: 20 from the model name, 6 for an unknown name, none without a model.
        const int face20 = ElementStateText::Read(Record(game, 9).Properties)->BottomFace();
        EXPECT_LT(face20, 20);
        twentyFaces.insert(face20);
        EXPECT_LT(ElementStateText::Read(Record(game, 10).Properties)->BottomFace(), 6);
        EXPECT_EQ(Record(game, 15).Properties, "{\"BottomFace\":2}");

        // Rotations in 45-degree steps about the vertical axis only; the rest of the text stays.
        auto token = ElementStateText::Read(Record(game, 16).Properties);
        EXPECT_EQ(token->Rotation().X, 0);
        EXPECT_EQ(token->Rotation().Z, 0);
        EXPECT_EQ(static_cast<int>(token->Rotation().Y) % 45, 0);
        EXPECT_LT(token->Rotation().Y, 360);
        EXPECT_EQ(token->Seat(), 4);

        // The drawn card's own behaviour turns it (in 90-degree steps); the placeholder's does not.
        for (int32_t id : {1, 2, 3}) {
            auto state = ElementStateText::Read(Record(game, id).Properties);
            EXPECT_EQ(state->DeckId(), 5);
            const int y = static_cast<int>(state->Rotation().Y);
            EXPECT_EQ(y % (Record(game, id).ElementId == 11 ? 90 : 360), 0);
            if (Record(game, id).ElementId != 11) {
                EXPECT_EQ(y, 0);
            }
        }

        // The same seed deals the same game.
        const auto again = Deal(seed);
        ASSERT_EQ(again.size(), game.size());
        for (size_t i = 0; i < game.size(); ++i) {
            EXPECT_EQ(again[i].ElementId, game[i].ElementId);
            EXPECT_EQ(again[i].Properties, game[i].Properties);
        }
    }
    EXPECT_GT(*twentyFaces.rbegin(), 5);
}

TEST_F(NewGameTest, ARandomisedDeckOrCounterKeepsItsMembersAndValue) {
    Response response;
    auto deck = std::make_shared<ManifestInfo>();
    deck->ElementId = 300;
    deck->PublicElementId = 30;
    deck->ElementType = GameElementType::Decks;
    response.Manifest = std::vector<std::shared_ptr<ManifestInfo>>{deck};
    response.Elements = {{5, 300, "{\"Elements\":[7,8],\"CounterValue\":4}"}};
    auto behaviour = std::make_shared<BehaviourInfo>();
    behaviour->RandomizeRotation = true;
    response.ElementsBehaviour = {{30, behaviour}};
    RandomProvider::Install(std::make_shared<Random>(3));
    const auto game = BaseTableAction::GenerateGameState(response);
    ASSERT_EQ(game.size(), 1u);
    EXPECT_NE(game[0].Properties.find("\"Elements\":[7,8]"), std::string::npos) << game[0].Properties;
    EXPECT_NE(game[0].Properties.find("\"CounterValue\":4"), std::string::npos) << game[0].Properties;
}

// A provider with a fixed save.
class FixedSave : public GameStateProvider {
public:
    explicit FixedSave(std::shared_ptr<LocalSaveState> state) : _state(std::move(state)) {}
    std::shared_ptr<LocalSaveState> GetState() override { return _state; }
    void Dispose() override {}

private:
    std::shared_ptr<LocalSaveState> _state;
};

class LocalBuildTest : public NewGameTest {
protected:
    void SetUp() override {
        Config::Instance().SetIsMobile(true);
        Config::Instance().SetPlayMode(PlayMode::HotSeat);
        model.SetMode(ModelMode::Demo);
        model.UpdateCurrentPlayerId(1);
        RandomProvider::Install(std::make_shared<Random>(1));
    }
    std::vector<std::pair<int32_t, std::optional<int32_t>>> Seating() {
        std::vector<std::pair<int32_t, std::optional<int32_t>>> seating;
        for (const auto& seat : model.Seats()) seating.emplace_back(seat->PositionNo(), seat->PlayerId());
        return seating;
    }
    Model& model = Model::Instance();
};

// A new local game starts on the setup's second step; a setup of one step starts on that one,
// so the turn-by-turn step is current and the seated player makes the turn.
TEST_F(LocalBuildTest, ANewLocalGameOfAOneStepSetupStartsOnThatStep) {
    model.SetPlayersNum(2);
    auto response = SetupManifest();
    ASSERT_TRUE(response->TurnbasedInfo);
    response->TurnbasedInfo->Steps.resize(1);
    BaseTableAction(&model, false).Process(response);
    ASSERT_TRUE(model.TurnControl());
    EXPECT_EQ(model.TurnControl()->State()->CurrentStepIdx, 0);
    ASSERT_TRUE(model.TurnControl()->CurrentStep());
    EXPECT_EQ(model.TurnControl()->CurrentStep()->Name, "Play");
    EXPECT_TRUE(model.TurnControl()->IsPlayerMakingTurn(model.CurrentPlayer().get()));
}

TEST_F(LocalBuildTest, TheChosenNumberOfPlayersTakesTheFirstSeatsAndTheLocalPlayerSitsAtTheFirst) {
    model.SetPlayersNum(2);
    auto response = SetupManifest();
    BaseTableAction(&model, false).Process(response);
    using Seating = std::vector<std::pair<int32_t, std::optional<int32_t>>>;
    EXPECT_EQ(this->Seating(), (Seating{{1, 1}, {2, std::nullopt}}));
    EXPECT_EQ(response->PlayersMin, 2);
    EXPECT_EQ(response->PlayersMax, 2);
    EXPECT_EQ(model.Setup()->PlayersMax, 2);
    EXPECT_EQ(response->Players[0].UserId, 1);
    EXPECT_EQ(response->GamePartyId, 1);
    EXPECT_EQ(response->Status, GamePartyStatus::Playing);
    EXPECT_EQ(Config::Instance().PlayMode(), PlayMode::HotSeat);  // the seat cameras differ
    ASSERT_TRUE(model.TurnControl());
    EXPECT_EQ(model.TurnControl()->State()->CurrentPlayerColor, SeatColor::Blue);
    EXPECT_EQ(model.TurnControl()->State()->CurrentStepIdx, 1);

    // The drawn cards are built, the unresolved placeholder and the candidate without a
    // manifest are not; the token of seat 4 lies on the table, its state keeps the seat.
    std::vector<int32_t> ids;
    model.ForEachElement([&](const std::shared_ptr<Element>& e) { ids.push_back(e->Id()); });
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 7, 8, 9, 10, 15, 16, 5, 6}));
    for (const auto& seat : model.Seats()) EXPECT_TRUE(seat->Elements().empty());

    // -1 keeps every seat and the limits.
    model.SetPlayersNum(-1);
    auto all = SetupManifest();
    BaseTableAction(&model, false).Process(all);
    EXPECT_EQ(model.Seats().size(), 4u);
    EXPECT_EQ(all->PlayersMax, 4);
}

// With every seat kept (-1), the seat of the lowest position still gives the turn colour and
// seats the local player, though the description lists another first; the list keeps its order.
TEST_F(LocalBuildTest, KeepingEverySeatTheLowestPositionGivesTheTurnAndTheLocalPlayer) {
    model.SetPlayersNum(-1);
    for (const bool hotSeat : {true, false}) {
        SCOPED_TRACE(hotSeat ? "hot seat" : "solo");
        auto response = SetupManifest();  // seats at 3, 1, 2, 4, cameras that differ
        if (!hotSeat) {
            for (auto& seat : *response->Seats) seat.DefaultCamera = "{}";
            response->SetupSettings = std::make_shared<ApiExtension::SetupSettings>();
            response->SetupSettings->AllowHand = false;
        }
        BaseTableAction(&model, false).Process(response);
        EXPECT_EQ(Config::Instance().PlayMode(), hotSeat ? PlayMode::HotSeat : PlayMode::Solo);
        using Seating = std::vector<std::pair<int32_t, std::optional<int32_t>>>;
        EXPECT_EQ(this->Seating(), (Seating{{1, 1}, {2, std::nullopt}, {3, std::nullopt}, {4, std::nullopt}}));
        ASSERT_TRUE(model.TurnControl());
        EXPECT_EQ(model.TurnControl()->State()->CurrentPlayerColor, SeatColor::Blue);
        EXPECT_EQ(response->Seats->front().Position, 3);
        EXPECT_EQ(response->PlayersMax, 4);
    }
}

TEST_F(LocalBuildTest, ThePlayModeFollowsTheSeatCamerasAndTheHand) {
    struct Case {
        std::vector<std::string> cameras;
        std::optional<bool> allowHand;
        PlayMode mode;
    };
    const Case cases[] = {
        {{"{}"}, true, PlayMode::Solo},
        {{"{}", "{}"}, false, PlayMode::Solo},
        {{"{}", "{}"}, true, PlayMode::HotSeat},
        {{"{}", "{}"}, std::nullopt, PlayMode::HotSeat},
        {{"{}", "{\"Zoom\":2}"}, false, PlayMode::HotSeat},
    };
    model.SetPlayersNum(-1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cameras.size());
        Config::Instance().SetPlayMode(PlayMode::HotSeat);
        auto response = std::make_shared<Response>();
        response->Seats.emplace();
        int32_t position = 0;
        for (const auto& camera : c.cameras) {
            GameTableSeat seat;
            seat.Position = ++position;
            seat.Color = static_cast<SeatColor>(position);
            seat.DefaultCamera = camera;
            response->Seats->push_back(seat);
        }
        if (c.allowHand) {
            response->SetupSettings = std::make_shared<ApiExtension::SetupSettings>();
            response->SetupSettings->AllowHand = *c.allowHand;
        }
        BaseTableAction(&model, false).Process(response);
        EXPECT_EQ(Config::Instance().PlayMode(), c.mode);
    }
}

TEST_F(LocalBuildTest, ASaveGivesTheTurnTheSeatingTheElementsAndTheCameras) {
    auto save = std::make_shared<LocalSaveState>();
    save->TurnbasedCurrentPlayer = SeatColor::Red;
    save->Elements = std::vector<ElementSetupState>{{8, 13, "{\"Position\":{\"X\":4,\"Y\":0,\"Z\":0}}"}};
    auto preset = std::make_shared<CameraSettings>();
    preset->Zoom = 7;
    save->CameraSerttings = std::map<SeatColor, CameraPresetArray>{{SeatColor::Blue, {nullptr, preset}}};
    model.SetPlayersNum(2);
    struct Case {
        bool reload;
        std::vector<std::pair<int32_t, std::optional<int32_t>>> seating;
        SeatColor turn;
        size_t elements;
    };
    for (const auto& c : {Case{false, {{1, std::nullopt}, {2, 1}}, SeatColor::Red, 1},
                          Case{true, {{1, 1}, {2, std::nullopt}}, SeatColor::Blue, 11}}) {
        SCOPED_TRACE(c.reload);
        Config::Instance().SetPlayMode(PlayMode::HotSeat);
        model.SetStateProvider(std::make_shared<FixedSave>(save));
        BaseTableAction(&model, c.reload).Process(SetupManifest());
        EXPECT_EQ(Seating(), c.seating);
        EXPECT_EQ(model.TurnControl()->State()->CurrentPlayerColor, c.turn);
        EXPECT_EQ(model.ElementCount(), c.elements);
        // The saved presets, slot by slot, whatever the reload flag.
        const auto& presets = model.Seats()[0]->CameraPresets();
        EXPECT_FALSE(presets[0]);
        ASSERT_TRUE(presets[1]);
        EXPECT_FLOAT_EQ(presets[1]->Zoom, 7);
    }
}

}  // namespace
}  // namespace cv::test
