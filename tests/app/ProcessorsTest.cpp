// The model, player and sound processors on the events the bus hands them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/events/AudioEventProcessors.h"
#include "app/events/ModelEventProcessor.h"
#include "app/events/PlayerEventProcessor.h"
#include "app/host/IApplicationService.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "app/startup/RegisterSoundsCommand.h"
#include "core/audio/AudioManager.h"
#include "core/audio/IAudioManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/states/ElementStateInfo.h"
#include "model/elements/Musicbox.h"
#include "core/resources/IResourceManager.h"
#include "model/states/ContainerStateInfo.h"
#include "model/containers/Deck.h"
#include "model/elements/Dice.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"
#include "support/MemorySettings.h"
#include "support/RecordingCursors.h"
#include "support/TestEvents.h"

namespace cv {
namespace {

using Events = Model::Events;

// Shared ground for the processor tests. The model and the event manager are process-wide
// singletons, while the injector, and with it the signals the processors send on, belongs to one
// test. Player 1 is the current player and `other` is player 2, so a test picks the event's player
// to make it one's own or someone else's.
class ProcessorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(env.Logger);
        // The empty deleter keeps the shared pointer from deleting a singleton it does not own
        // when the injector lets go of it. The event manager below is bound in the same way.
        injector.BindValue(std::shared_ptr<Model>(&model, [](Model*) {}));
        injector.BindValue(std::shared_ptr<EventManager>(&EventManager::Instance(), [](EventManager*) {}));
        model.UpdateCurrentPlayerId(1);
        other->SetId(2);
    }
    // The fixture's members outlive TearDown, so the log is detached while the logger in `env`
    // still exists.
    void TearDown() override { Log::Install(nullptr); }

    // Records the signals the model processor sends, in order.
    void Record() {
        // Every listener writes to the same list, so the tests can compare the order of different
        // signals and not just whether each was sent.
        SignalOf<ModelInitializedSignal>(injector)->AddListener([this] { sent.push_back("ModelInitialized"); });
        SignalOf<SeatsRefreshedSignal>(injector)->AddListener([this](Model*) { sent.push_back("SeatsRefreshed"); });
        SignalOf<GameStatusChangedSignal>(injector)->AddListener(
            [this](GamePartyStatus status) { sent.push_back("GameStatus " + EnumName(status)); });
        // The scores themselves are dropped; only the fact that the signal was sent is recorded.
        SignalOf<ScoresChangedSignal>(injector)->AddListener([this](const std::vector<GamePartyScore>&) { sent.push_back("Scores"); });
        SignalOf<ModelUnloadResourcesSignal>(injector)->AddListener([this] { sent.push_back("UnloadResources"); });
        SignalOf<ShowGameRulesSignal>(injector)->AddListener([this] { sent.push_back("ShowGameRules"); });
    }
    // Gives the model a party whose status is Playing, which is where the expected "GameStatus
    // Playing" comes from. Call it after `model.Clear()`, since the tables below count on Clear to
    // remove the party.
    void WithParty() {
        model.InitializeGame(std::make_shared<Model::ModelInfo>(), nullptr, nullptr, 5, GamePartyStatus::Playing, DateTime(), {});
    }

    // Supplies the logger and the test clock. It is declared first and so destroyed last, after
    // the members that may still use them.
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    // Built on its own and not joined to the model; the events carry it directly.
    std::shared_ptr<Player> other = std::make_shared<Player>(&Model::Instance());
    Injector injector;
    std::vector<std::string> sent;
};

// In the game modes every model event but scores, rules and menu re-announces the party
// status; a score change without a party sends nothing.
TEST_F(ProcessorsTest, TheModelProcessorSignalsAndReannouncesThePartyStatusInTheGameModes) {
    // One row: the mode and party to arrange, the event, the exact signals in order, and whether
    // the missing-party warning must appear.
    struct Case {
        ModelMode mode;
        bool party;
        std::shared_ptr<Event> event;
        std::vector<std::string> expected;
        bool warns;
    };
    // The rows come in contrasting pairs. Refreshed seats give two signals in Game but one in
    // Setup. A loaded model without a party still sends ModelInitialized and adds a warning in
    // place of the status, while a score change without a party sends nothing and does not warn.
    const std::vector<Case> cases = {
        {ModelMode::Game, true, std::make_shared<Events::SeatsRefreshedEvent>(&model), {"SeatsRefreshed", "GameStatus Playing"}, false},
        {ModelMode::Setup, true, std::make_shared<Events::SeatsRefreshedEvent>(&model), {"SeatsRefreshed"}, false},
        {ModelMode::Game, false, std::make_shared<Events::ModelLoadedEvent>(&model), {"ModelInitialized"}, true},
        {ModelMode::DemoGame, true, std::make_shared<Events::ModelLoadedEvent>(&model), {"ModelInitialized", "GameStatus Playing"}, false},
        {ModelMode::Game, false, std::make_shared<Events::PlayersScoreChangedEvent>(&model), {}, false},
        {ModelMode::Game, true, std::make_shared<Events::PlayersScoreChangedEvent>(&model), {"Scores"}, false},
        {ModelMode::Game, true, std::make_shared<Events::ShowRulesEvent>(&model), {"ShowGameRules"}, false},
        {ModelMode::Setup, false, std::make_shared<Events::ModelUnloadRresourcesEvent>(&model), {"UnloadResources"}, false},
    };
    // One processor serves all the rows, so it has to read the mode and the party when the event
    // arrives, not when it is constructed.
    auto processor = Injector::Construct<ModelEventProcessor>(injector);
    Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event->Name()) + " in " + EnumName(c.mode));
        // The party of the row before must be gone, or the rows without one would find it. The
        // mode is set last, so neither Clear nor InitializeGame can override it.
        model.Clear();
        if (c.party) WithParty();
        model.SetMode(c.mode);
        // Signals and log lines caused by arranging the row are thrown away here, so only what
        // Process does is compared.
        sent.clear();
        env.Logger->Clear();
        processor->Process(c.event);
        EXPECT_EQ(c.expected, sent);
        // Checked in both directions: a warning in a row that does not expect one fails too.
        EXPECT_EQ(c.warns, env.Logger->Contains(LogLevel::Warn, "Game party is null on model loaded"));
    }
}

// The unload destroys every player's pointer before the resources go.
TEST_F(ProcessorsTest, UnloadingResourcesDestroysThePlayersCursorsFirst) {
    auto cursors = std::make_shared<test::RecordingCursors>();
    // Bound before the processor is constructed, because its dependencies are injected at
    // construction.
    injector.BindValue<IPlayerCursors>(cursors);
    auto processor = Injector::Construct<ModelEventProcessor>(injector);
    // The unload signal is written into the cursors' own call list, so one sequence shows which
    // came first.
    SignalOf<ModelUnloadResourcesSignal>(injector)->AddListener([&] { cursors->Calls.push_back("unload"); });
    model.Clear();
    model.JoinPlayer(8, "Ann", "");
    model.JoinPlayer(9, "Bo", "");
    std::vector<std::string> expected;
    // The expected calls are built from the model's own list, so they follow its order and include
    // any player there besides Ann and Bo.
    for (const auto& player : model.Players()) expected.push_back("destroy cursor " + std::to_string(player->Id()));
    expected.push_back("unload");
    // Two destroyed cursors and the unload make three. Without this check an empty player list
    // would let the test pass on the unload alone.
    ASSERT_GE(expected.size(), 3u);
    processor->Process(std::make_shared<Events::ModelUnloadRresourcesEvent>(&model));
    EXPECT_EQ(expected, cursors->Calls);
}

// A join is signalled at once, inside Process. A leave is put on the event queue as a notification
// and reaches its subscribers only when the queue is next drained.
TEST_F(ProcessorsTest, APlayerLeavingIsANoticeOneDrainLater) {
    auto processor = Injector::Construct<PlayerEventProcessor>(injector);
    auto notices = std::make_shared<test::RecordingProcessor>();
    EventManager::Instance().Subscribe(notices, "Model.System.Notification");
    int joined = 0;
    SignalOf<PlayerJoinedSignal>(injector)->AddListener([&](const std::shared_ptr<Player>&) { ++joined; });

    // The events go straight to the processor and not through the bus, so the queue holds only
    // what the processor itself raises.
    processor->Process(std::make_shared<Events::PlayerJoinedEvent>(other));
    processor->Process(std::make_shared<Events::PlayerLeftEvent>(other));
    EXPECT_EQ(1, joined);
    // Still zero after both events: the notice has been queued but not delivered.
    EXPECT_EQ(0, notices->Count());
    EventManager::Instance().ProcessQueue();
    // Two events were processed but there is one notice.
    ASSERT_EQ(1, notices->Count());
    // The event manager outlives the test, so the subscription has to be taken back by hand.
    EventManager::Instance().Unsubscribe(notices);
}

// The application service is optional to the processor: without one the exit is logged as an
// error, and with one it becomes a call to ApplicationExit.
TEST_F(ProcessorsTest, TheApplicationsExitEndsItThroughTheApplicationService) {
    class RecordingExit : public IApplicationService {
    public:
        // Keeps the flag of every call, so the test sees both how often the exit was asked for and
        // with what value.
        void ApplicationExit(bool abandoned) override { Calls.push_back(abandoned); }
        std::vector<bool> Calls;
    };
    auto exit = std::make_shared<RecordingExit>();
    // Constructed while no service is bound, and construction must still succeed.
    auto withoutService = Injector::Construct<PlayerEventProcessor>(injector);
    withoutService->Process(std::make_shared<Events::ApplicationExitEvent>(other));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "no application service"));

    injector.BindValue<IApplicationService>(exit);
    // A second processor is needed, as the first was constructed before the service was bound.
    auto processor = Injector::Construct<PlayerEventProcessor>(injector);
    processor->Process(std::make_shared<Events::ApplicationExitEvent>(other));
    // The braces make a list of one element, so this demands exactly one call, with `abandoned`
    // false.
    EXPECT_EQ(std::vector<bool>{false}, exit->Calls);
}

// Finds a clip for any name and gives it that name, so the backend's lines show which sound was
// chosen and no sound files are needed.
class NamedClips : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
        return std::make_shared<SoundClip>(SoundClip{name, 2, nullptr});
    }
};

class SoundsTest : public ProcessorsTest {
protected:
    void SetUp() override {
        ProcessorsTest::SetUp();
        env.ClockSource->Advance(10000);
        // The settings get their provider and converter before Initialize, and the audio manager
        // gets the finished settings afterwards.
        settings->SettingsProvider = std::make_shared<test::MemorySettings>();
        settings->JsonConverter = std::make_shared<JsonConverterService>();
        settings->Initialize();
        // The manager's collaborators are plain fields, so all of them are filled in before its
        // Initialize.
        audio->Backend = backend;
        audio->Clips = std::make_shared<NamedClips>();
        audio->LocalSettings = settings;
        audio->DomainModel = &model;
        audio->Initialize();
        injector.BindValue<IAudioManager>(audio);
        // Fills the manager's registry of sounds. It must run after the manager is bound, and
        // before any event is played.
        Injector::Construct<RegisterSoundsCommand>(injector)->Execute();
        backend->ClearLines();
    }
    void TearDown() override {
        // The audio goes first, while the log is still installed.
        audio->Dispose();
        ProcessorsTest::TearDown();
    }
    // Runs one event through a newly constructed processor P and returns only the lines that event
    // caused. The clock moves on afterwards, so two calls never happen at the same test time. The
    // result is a copy, which the next call's ClearLines leaves alone.
    template <class P>
    std::vector<std::string> Play(const std::shared_ptr<Event>& e) {
        backend->ClearLines();
        Injector::Construct<P>(injector)->Process(e);
        env.ClockSource->Advance(1000);
        return backend->Lines();
    }
    // A die whose manifest names one sound, "Set". The clip that plays is called after the
    // resource's id, which is why the test expects "die_set".
    std::shared_ptr<Dice> DieWithSound() {
        auto die = std::make_shared<Dice>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = GameElementType::Dice;
        auto resource = std::make_shared<ResourceInfo>();
        resource->Id = "die_set";
        // The sound list is optional in the manifest, so `emplace` creates it before the entry is
        // added.
        manifest->Sounds.emplace().push_back(SoundInfo{resource, "Set"});
        die->SetManifest(manifest);
        return die;
    }

    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<AudioManager> audio = std::make_shared<AudioManager>();
};

TEST_F(SoundsTest, OwnSoundsPlayAtFullVolumeOthersAtTheNetworkShareAndUnregisteredEventsAreSilent) {
    auto bag = std::make_shared<Bag>();
    const auto me = model.CurrentPlayer();
    using Lines = std::vector<std::string>;
    // Player 2 took from the bag, so the sound plays at 0.3; the push below is by the current
    // player and plays at 1. The element lists are empty, as the sound does not depend on them.
    EXPECT_EQ((Lines{"SoundPlayer one-shot bag_out 0.3"}),
              Play<BagAudioEventProcessor>(std::make_shared<Events::ContainerPopEvent>(bag, std::vector<std::shared_ptr<Element>>{}, other)));
    EXPECT_EQ((Lines{"SoundPlayer one-shot bag_into 1"}),
              Play<BagAudioEventProcessor>(std::make_shared<Events::ContainerPushedEvent>(bag, std::vector<std::shared_ptr<Element>>{}, me)));
    auto die = DieWithSound();
    // The die's own manifest supplies this sound, not the registry's bag or deck entries.
    EXPECT_EQ((Lines{"SoundPlayer one-shot die_set 1"}),
              Play<ElementAudioEventProcessor>(std::make_shared<Events::ElementFlippedEvent>(die, me)));
    // The same die, with the same sound in its manifest, stays silent for a selection change.
    EXPECT_EQ(Lines{}, Play<ElementAudioEventProcessor>(std::make_shared<Events::ElementSelectionChangedEvent>(die, me)));
    // The event carries a registered sound name, and the registry turns "DeckPushedCards" into the
    // clip Card_add_to_batch.
    EXPECT_EQ((Lines{"SoundPlayer one-shot Card_add_to_batch 0.3"}),
              Play<NetworkAudioEventProcessor>(std::make_shared<Events::NetworkSoundsPlayedEvent>("DeckPushedCards", std::vector<int32_t>{}, other)));
    // One's own network sound was played when it was made.
    EXPECT_EQ(Lines{}, Play<NetworkAudioEventProcessor>(
                           std::make_shared<Events::NetworkSoundsPlayedEvent>("DeckPushedCards", std::vector<int32_t>{}, me)));
}

// A tile deck pushes with the tile sound but pops and shuffles with the token sounds.
TEST_F(SoundsTest, DeckSoundsFollowTheKindOfTheDecksCards) {
    struct Case {
        GameElementType kind;
        std::string pushed, popped, shuffled;
    };
    const Case cases[] = {
        {GameElementType::Cards, "Card_add_to_batch", "Card_take_from_batch", "Card_shuffle"},
        {GameElementType::Tiles, "tile_put_to_batch", "token_take_from_batch_03", "token_shuffle_03"},
        {GameElementType::Tokens, "token_add_to_batch_02", "token_take_from_batch_03", "token_shuffle_03"},
    };
    const auto me = model.CurrentPlayer();
    // Incremented before use, so the members get the ids 41, 42 and 43 and do not collide in the
    // model, which is not cleared between rows.
    int32_t id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        auto member = std::make_shared<Card>();
        member->SetId(++id);
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementType = c.kind;
        member->SetManifest(manifest);
        // The deck's state holds only the member's id, so the member must be in the model for the
        // deck to find it and learn its kind.
        model.AddElementInternal(member, me);
        auto deck = std::make_shared<Deck>();
        deck->SetModel(&model);
        deck->DeckState()->SetElements({member->Id()});
        // The events carry no elements, so the kind can only come from what the deck itself holds.
        const std::vector<std::shared_ptr<Element>> none;
        // Builds the expected line; the tile row's push by the current player becomes "SoundPlayer
        // one-shot tile_put_to_batch 1".
        auto one = [](const std::string& sound, const char* volume) {
            return std::vector<std::string>{"SoundPlayer one-shot " + sound + " " + volume};
        };
        EXPECT_EQ(one(c.pushed, "1"), Play<DeckAudioEventProcessor>(std::make_shared<Events::DeckPushedEvent>(deck, none, me)));
        EXPECT_EQ(one(c.popped, "0.3"), Play<DeckAudioEventProcessor>(std::make_shared<Events::DeckPopEvent>(deck, none, other)));
        EXPECT_EQ(one(c.shuffled, "1"), Play<DeckAudioEventProcessor>(std::make_shared<Events::DeckShuffledEvent>(deck, me)));
    }
    // A deck without cards has no sound.
    auto empty = std::make_shared<Deck>();
    empty->SetModel(&model);
    // With no member there is no kind to choose a sound by, and the event passes silently.
    EXPECT_TRUE(Play<DeckAudioEventProcessor>(std::make_shared<Events::DeckShuffledEvent>(empty, me)).empty());
}

// The resource store of the music processor: only `Storage` is asked for.
class StoredResources : public IResourceManager {
public:
    // Returned by reference, so a track the test adds later is seen by a processor that was
    // constructed earlier.
    ResourceStorage& Storage() override { return _storage; }
    std::shared_ptr<AssetSignal> GetAsync(const std::string&, AssetKind, bool, const std::shared_ptr<ProgressSignal>&,
                                          bool) override {
        return nullptr;
    }
    std::shared_ptr<Asset> GetAsyncFile(const std::string&) override { return nullptr; }
    std::shared_ptr<AssetSignal> GetAsync(const std::string&, const std::string&, AssetKind, bool, bool) override {
        return nullptr;
    }
    std::shared_ptr<Asset> Get(const std::string&, std::string_view) override { return nullptr; }
    std::shared_ptr<AssetMapSignal> GetAsync(const std::string&, const std::vector<std::shared_ptr<ResourceItem>>&, bool,
                                             const std::shared_ptr<ProgressSignal>&, bool) override {
        return nullptr;
    }
    void UnloadGameResources() override {}

private:
    ResourceStorage _storage;
};

// Follows one box through its life: announced without its track, joined without it, announced
// again with it, turned over, and removed. The steps build on each other, so their order matters.
TEST_F(SoundsTest, AMusicBoxPlaysItsTrackFaceUpPausesFaceDownAndStopsWhenRemoved) {
    auto box = std::make_shared<Musicbox>();
    auto manifest = std::make_shared<ManifestInfo>();
    manifest->ElementType = GameElementType::Musicboxes;
    manifest->ElementName = "Box";
    auto resource = std::make_shared<ResourceInfo>();
    // This id is the key the track is looked up by in the storage; "Track1" is only the sound's
    // name in the manifest.
    resource->Id = "track-7";
    manifest->Sounds.emplace().push_back(SoundInfo{resource, "Track1"});
    box->SetManifest(manifest);
    box->SetState(std::make_shared<ElementStateInfo>());
    auto resources = std::make_shared<StoredResources>();
    injector.BindValue<IResourceManager>(resources);
    auto music = Injector::Construct<MusicEventProcessor>(injector);
    const auto me = model.CurrentPlayer();

    // The model announces the box before its track is loaded; the box's join to the scene plays
    // it once its resources are in: no error yet.
    music->Process(std::make_shared<Events::ElementAddedEvent>(box, me));
    EXPECT_FALSE(env.Logger->Contains(LogLevel::Error, "Sound data not found"));
    // Joining without the loaded track: an error, and nothing plays.
    EXPECT_FALSE(music->Handle(box, "Model.Element.Added"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Sound data not found for music box Box"));
    EXPECT_EQ("", audio->MusicTrack());

    // The key equals the resource id above, so the same event that played nothing before now
    // starts the music.
    resources->Storage().Add("track-7", std::make_shared<TextAsset>("track-7", ""), false);
    music->Process(std::make_shared<Events::ElementAddedEvent>(box, me));
    EXPECT_EQ("track-7", audio->MusicTrack());
    // The flip event does not carry the face, so the state must be changed before the event is
    // processed.
    box->State()->SetBottomFace(1);
    backend->ClearLines();
    music->Process(std::make_shared<Events::ElementFlippedEvent>(box, me));
    EXPECT_EQ((std::vector<std::string>{"MusicPlayer pause at 0"}), backend->Lines());
    music->Process(std::make_shared<Events::ElementRemovedEvent>(box, me));
    // An empty track name means no music is set, as it did before the first play.
    EXPECT_EQ("", audio->MusicTrack());
}

TEST_F(SoundsTest, TheRegistryHoldsTheLaterSelectAndEmptyingTheModelStopsTheMusic) {
    // An assertion and not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(audio->GetSoundData("Select"));
    EXPECT_FLOAT_EQ(0.15f, audio->GetSoundData("Select")->TTL);
    EXPECT_EQ("token_take_from_batch_03", audio->GetSoundData("DeckPoppedTokens")->Alias);
    audio->PlayMusic("Track");
    // Only the effect on the music matters, so the returned lines are ignored.
    Play<ModelAudioEventProcessor>(std::make_shared<Events::ModelEmptyEvent>(&model));
    EXPECT_EQ("", audio->MusicTrack());
}

}  // namespace
}  // namespace cv
