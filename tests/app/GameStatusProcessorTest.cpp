// The game-status processor on the transitions of the party's status: which signals go to
// the panels and the finish screen, which sounds play, and what a return from scoring undoes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/events/GameStatusChangedEventProcessor.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/audio/IAudioManager.h"
#include "core/settings/Settings.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/events/ModelEvents.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "service/json/JsonConverterService.h"
#include "support/HeardSounds.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

using S = GamePartyStatus;
using Texts = std::vector<std::string>;

// Runs a real processor against the shared model and records what comes out. SetUp binds the
// model, audio and settings into an injector and hangs listeners on three signals, which write
// into `sent` as text; `sounds` keeps what was played. Announce moves the party to a status and
// then hands the processor the event for it, so a test plays one transition after another and
// compares the records. The scoring master on the connection and the interface setting show
// whether scoring was undone.
class GameStatusProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Off the phone a paused party keeps its status.
        Config::Instance().SetIsMobile(false);
        model.SetMode(ModelMode::Game);
        model.SetConnection(connection);
        settings->SettingsProvider = std::make_shared<test::MemorySettings>();
        settings->JsonConverter = std::make_shared<JsonConverterService>();
        settings->Initialize();
        // The model is a process-wide instance that no pointer may own, so the deleter does
        // nothing; a default one would try to delete it with the injector.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue<IAudioManager>(sounds.Audio);
        injector.BindValue(settings);
        // All three listeners append to one list, so comparing it also checks the order between
        // signals, such as "MinimizeScoring" before "Status Playing".
        SignalOf<GameStatusChangedSignal>(injector)->AddListener(
            [this](GamePartyStatus status) { sent.push_back("Status " + std::string(EnumName(status))); });
        SignalOf<ShowFinishScreenPanelSignal>(injector)->AddListener(
            [this](int32_t id) { sent.push_back("FinishScreen " + std::to_string(id)); });
        SignalOf<MinimizeScoringScreenSignal>(injector)->AddListener([this] { sent.push_back("MinimizeScoring"); });
        initiator->SetId(42);
    }
    void TearDown() override {
        // The model outlives the fixture, so the connection and the game are taken out here;
        // otherwise the next test would start with them.
        model.SetConnection(nullptr);
        model.Clear();
    }

    // The model announces the party's new status, caused by `by` (or nobody).
    void Announce(GameStatusChangedEventProcessor& processor, S status, std::shared_ptr<Player> by = nullptr) {
        // Creates the game on the first call after a Clear. Later calls keep that game, so the
        // processor sees successive statuses of one party.
        if (!model.CurrentGame())
            model.InitializeGame(std::make_shared<Model::ModelInfo>(), nullptr, nullptr, 3, status, DateTime(), {});
        model.CurrentGame()->CurrentParty()->SetStatus(status);
        // The event carries just the game and the player, so the party must already hold the new
        // status when Process runs.
        processor.Process(std::make_shared<Model::Events::GameStatusChangedEvent>(model.CurrentGame(), std::move(by)));
    }

    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<test::RecordingConnection> connection = std::make_shared<test::RecordingConnection>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    test::HeardSounds sounds;
    Injector injector;
    std::shared_ptr<Player> initiator = std::make_shared<Player>(&Model::Instance());
    Texts sent;
};

TEST_F(GameStatusProcessorTest, TransitionsOfThePartyStatus) {
    struct Case {
        S Old;  // Unknown: the first status of the run
        S New;
        bool ByPlayer42;
        Texts Signals;
        Texts Sounds;
        bool ReturnsFromScoring;  // clears the scoring master and shows the interface again
    };
    // For Finished the old status picks the signal: finish screen -1 after Scoring, nothing after
    // Frozen, a plain status signal after Playing or at the start. The sound is the same in all
    // four rows.
    const std::vector<Case> cases = {
        {S::Playing, S::Scoring, true, {"FinishScreen 42"}, {"Scoring"}, false},
        {S::Playing, S::Scoring, false, {}, {"Scoring"}, false},
        {S::Scoring, S::Finished, false, {"FinishScreen -1"}, {"game_finish"}, false},
        {S::Scoring, S::Playing, false, {"MinimizeScoring", "Status Playing"}, {}, true},
        {S::Frozen, S::Finished, false, {}, {"game_finish"}, false},
        {S::Playing, S::Finished, false, {"Status Finished"}, {"game_finish"}, false},
        // A table loaded already finished.
        {S::Unknown, S::Finished, false, {"Status Finished"}, {"game_finish"}, false},
        {S::Unknown, S::Playing, false, {"MinimizeScoring", "Status Playing"}, {}, false},
        {S::Playing, S::Frozen, false, {"MinimizeScoring", "Status Frozen"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.Old)) + " -> " + std::string(EnumName(c.New)) + (c.ByPlayer42 ? " by 42" : ""));
        // With the game gone and a new processor, no status from the row before can count as the
        // old one.
        model.Clear();
        auto processor = Injector::Construct<GameStatusChangedEventProcessor>(injector);
        if (c.Old != S::Unknown) Announce(*processor, c.Old);
        // Seeded after the old status was announced, so a change can come from the tested
        // transition alone. Both values differ from what a return from scoring leaves: -1 and a
        // visible interface.
        connection->ScoringMaster = 7;
        settings->SetIsInterfaceVisible(false);
        sent.clear();
        sounds.Take();

        Announce(*processor, c.New, c.ByPlayer42 ? initiator : nullptr);
        EXPECT_EQ(c.Signals, sent);
        EXPECT_EQ(c.Sounds, sounds.Take());
        EXPECT_EQ(c.ReturnsFromScoring ? -1 : 7, connection->ScoringMaster);
        EXPECT_EQ(c.ReturnsFromScoring, settings->IsInterfaceVisible());
        EXPECT_EQ(c.New, processor->PreviousStatus());
    }
}

// A game without a party changes nothing, not even the status remembered.
TEST_F(GameStatusProcessorTest, AGameWithoutPartyChangesNothing) {
    auto processor = Injector::Construct<GameStatusChangedEventProcessor>(injector);
    // Creates the game and makes Scoring the remembered status, which must still be there at the
    // end.
    Announce(*processor, S::Scoring);
    model.CurrentGame()->DisposeParty();
    sent.clear();
    sounds.Take();
    // Announce can't be used here, since it sets the status through the party that was just
    // disposed of.
    processor->Process(std::make_shared<Model::Events::GameStatusChangedEvent>(model.CurrentGame(), initiator));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(sounds.Take().empty());
    EXPECT_EQ(S::Scoring, processor->PreviousStatus());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "Game party is null"));
}

}  // namespace
}  // namespace cv
