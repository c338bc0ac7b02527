/*
 * Runs the audio manager on a back end that writes down each command as text, and on a clock that
 * moves only when a test advances it. The fixture wires settings, clips, the model and a loading
 * flag into the manager before Initialize. A test then registers an alias or names a clip, asks
 * for the sound and compares the recorded lines, the returned clip name or the logged warnings.
 * Settings, back end and manager are new for each test, while the model is one shared instance.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "model/elements/Card.h"
#include "model/Model.h"
#include "model/ModelTestSupport.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

using test::MemorySettings;

// Any name outside the list gives null, which is how the tests reach the "not found" paths.
class NamedClips : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
        for (const auto& known : Names)
            if (known == name) return std::make_shared<SoundClip>(SoundClip{name, 2, nullptr});
        return nullptr;
    }
    std::vector<std::string> Names = {"Click", "card_drop", "A", "B"};
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(env.Logger);
        // A sound that has not played yet has a last time of 0, so the clock must already be past
        // an alias's interval for its first play: at 1 s an interval of 0.3 s passes, one of 5 s
        // does not.
        env.ClockSource->Advance(1000);  // one second after start
        settings->SettingsProvider = std::make_shared<MemorySettings>();
        settings->JsonConverter = std::make_shared<JsonConverterService>();
        settings->Initialize();
        audio.Backend = backend;
        audio.Clips = std::make_shared<NamedClips>();
        audio.LocalSettings = settings;
        audio.DomainModel = &model;
        // Read again at each request, so a test can flip the flag between two calls.
        audio.IsSceneLoading = [this] { return loading; };
        audio.Initialize();
        // Drops what Initialize itself wrote, so that tests can compare the whole list of lines.
        backend->ClearLines();
    }
    void TearDown() override {
        audio.Dispose();
        Log::Install(nullptr);
    }
    // The card's only sound is called "Drop" and points to the clip "card_drop"; the two names
    // differ so that a test can tell which one was used. The id turns up again in the warning
    // text. Sounds is an optional list, and a manifest left without it stands for content that
    // names no sounds at all.
    std::shared_ptr<Card> CardWithSound(int64_t id) {
        auto card = std::make_shared<Card>();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = id;
        auto resource = std::make_shared<ResourceInfo>();
        resource->Id = "card_drop";
        manifest->Sounds.emplace().push_back(SoundInfo{resource, "Drop"});
        card->SetManifest(manifest);
        return card;
    }
    // Counts only lines that begin with the one-shot text; music lines and other commands do not
    // add to it.
    int OneShots() const {
        int n = 0;
        for (const auto& line : backend->Lines()) n += line.find("SoundPlayer one-shot") == 0;
        return n;
    }

    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    AudioManager audio;
    bool loading = false;
};

// With an interval of 0.3 s the calls fall at +0, +100, +299, +549, +649 and +949 ms. The one at
// +549 plays because 549 ms have passed since the last sound played. Had the refused call at +299
// restarted the interval, only 250 ms would have passed and it would fail.
TEST_F(AudioManagerTest, AnAliasPlaysAtMostOncePerInterval) {
    struct Case {
        uint32_t AfterMs;
        bool Plays;
    } cases[] = {{0, true}, {100, false}, {199, false}, {250, true}, {100, false}, {300, true}};
    audio.RegisterSound("Model.Element.Flipped", std::make_shared<SoundData>("Click", 0.3f));
    uint32_t at = 0;
    for (const auto& c : cases) {
        env.ClockSource->Advance(c.AfterMs);
        at += c.AfterMs;
        backend->ClearLines();
        audio.PlaySoundByAlias("Model.Element.Flipped", 0.5f);
        EXPECT_EQ(c.Plays ? 1 : 0, OneShots()) << "at +" << at << " ms";
    }
    // A new registration starts a fresh interval.
    audio.RegisterSound("Model.Element.Flipped", std::make_shared<SoundData>("Click", 0.3f));
    backend->ClearLines();
    audio.PlaySoundByAlias("Model.Element.Flipped");
    EXPECT_EQ(1, OneShots());
    // An unknown alias and a clip that is not loaded play nothing and use up no interval.
    audio.RegisterSound("missing", std::make_shared<SoundData>("nowhere", 0.1f));
    EXPECT_FALSE(audio.GetSoundByAlias("missing"));
    EXPECT_FALSE(audio.GetSoundByAlias("unknown"));
    // Still 0, so the failed lookup did not count as a play.
    EXPECT_EQ(0.0f, audio.GetSoundData("missing")->LastTime);
}

TEST_F(AudioManagerTest, NoSoundWhileTheSceneLoads) {
    loading = true;
    EXPECT_FALSE(audio.Play("Click"));
    loading = false;
    EXPECT_TRUE(audio.Play("Click", 0.25f));
    EXPECT_FALSE(audio.Play("nothing"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "Sound 'nothing' not found!"));
    // Comparing the whole list also shows that the call during loading and the unknown name left
    // no line.
    EXPECT_EQ((std::vector<std::string>{"SoundPlayer one-shot Click 0.25"}), backend->Lines());
}

TEST_F(AudioManagerTest, SystemAndElementSoundsPlayTheClipTheyName) {
    auto resource = std::make_shared<ResourceInfo>();
    resource->Id = "card_drop";
    SoundInfo withResource{resource, "Drop"};
    SoundInfo withoutResource{nullptr, "Drop"};
    loading = true;
    audio.PlaySystemSound(SystemSounds::Click);
    loading = false;
    audio.PlaySystemSound(SystemSounds::Click);
    audio.PlayElementSound(&withResource);
    audio.PlayElementSound(&withoutResource);
    audio.PlayElementSound(nullptr);
    // The clip comes from the resource's id, "card_drop", not from the sound's name "Drop". A
    // sound without a resource and a null sound are both passed over, as is the click asked for
    // during loading.
    EXPECT_EQ((std::vector<std::string>{"SoundPlayer one-shot Click 1", "SoundPlayer one-shot card_drop 1"}), backend->Lines());
}

TEST_F(AudioManagerTest, AnElementWithoutItsOwnSoundPlaysTheBuiltInClipOfTheName) {
    auto silent = std::make_shared<Card>();
    silent->SetManifest(std::make_shared<ManifestInfo>());
    struct Case {
        const char* Alias;
        const char* Sound;
        std::shared_ptr<Card> Element;
        std::optional<std::string> Plays;
    } cases[] = {
        // The element's own sound comes first; without one the clip of the sound's name.
        {"Drop", "Drop", CardWithSound(1), "card_drop"},
        {"Put", "A", CardWithSound(2), "A"},
        {"Join", "B", silent, "B"},
        // Neither the element nor the built-in sounds have it.
        {"Turn", "Turn", CardWithSound(3), std::nullopt},
        {"Flip", "Flip", silent, std::nullopt},
    };
    // Each alias is registered just before its lookup, so the first call is never held back by an
    // earlier case.
    for (const auto& c : cases) {
        audio.RegisterSound(c.Alias, std::make_shared<SoundData>(c.Sound, 0.3f));
        EXPECT_EQ(c.Plays, audio.GetElementSoundByAlias(c.Alias, c.Element)) << c.Alias;
        // The interval holds for the built-in clip too.
        if (c.Plays) EXPECT_FALSE(audio.GetElementSoundByAlias(c.Alias, c.Element)) << c.Alias;
    }
    // Only content that names sounds, but not this one, is worth a warning.
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "SoundInfo for element 3 event Turn is null."));
    // One warning for five cases: "Put" also misses in the card's own list but finds the built-in
    // clip "A", and the silent card of "Flip" has no list to miss in.
    EXPECT_EQ(1u, env.Logger->Texts(LogLevel::Warn).size());
}

TEST_F(AudioManagerTest, NetworkSoundsPlayOnceLocallyAndSendOneMessage) {
    model.SetMode(ModelMode::Demo);
    model.UpdateCurrentPlayerId(1);
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    audio.RegisterSound("Model.Container.Pop", std::make_shared<SoundData>("Drop", 0.2f));
    audio.PlayNetworkElementSoundsByAlias("Model.Container.Pop", {CardWithSound(1), CardWithSound(2), CardWithSound(3)});
    // Three cards with the same sound still give one line, not three on top of each other.
    EXPECT_EQ((std::vector<std::string>{"SoundPlayer one-shot card_drop 1"}), backend->Lines());
    int messages = 0;
    for (const auto& text : env.Logger->Texts(LogLevel::Debug))
        messages += text.find("Execute PlayNetworkSoundsAction") != std::string::npos;
    // The action is counted by its log text, since the debug level may hold other lines too.
    EXPECT_EQ(1, messages);

    // A sound that does not pass sends nothing.
    audio.RegisterSound("bell", std::make_shared<SoundData>("Click", 5));
    // Without this the message from the first half would still be found below.
    env.Logger->Clear();
    audio.PlayNetworkSoundByAlias("bell");
    EXPECT_FALSE(env.Logger->ContainsAny("Execute PlayNetworkSoundsAction"));
}

// A name given to pause or stop acts as a condition: the call does nothing unless that track is
// the current one. Without a name, pause takes whatever is playing.
TEST_F(AudioManagerTest, MusicPausesAndContinuesByName) {
    audio.PlayMusic("A");
    audio.PauseMusic("B");  // not the current track
    EXPECT_EQ("A", audio.MusicTrack());
    audio.StopMusic("B");
    EXPECT_EQ("A", audio.MusicTrack());
    backend->ClearLines();

    // Pausing keeps the position; another name starts that track from the start.
    audio.PauseMusic("A");
    audio.ContinueMusic("A");
    // Continuing is a new play command from the kept position, here 0 because the pause came at 0.
    EXPECT_EQ((std::vector<std::string>{"MusicPlayer pause at 0", "MusicPlayer play A from 0 looping"}),
              backend->Lines());
    audio.PauseMusic();
    audio.ContinueMusic("B");
    EXPECT_EQ("B", audio.MusicTrack());
    EXPECT_EQ("MusicPlayer play B from 0 looping", backend->Lines().back());
    audio.StopMusic("B");
    EXPECT_EQ("", audio.MusicTrack());
    // No clip has this name, so the call reports failure and warns.
    EXPECT_FALSE(audio.PlayMusic("C"));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "Music 'C' not found!"));
}

// The manager follows the settings by itself; no call here sets a volume on it. A volume chosen
// while sound is off is kept, not applied: 0.4 reads as 0 until sound is on again, then reaches
// both effects and music.
TEST_F(AudioManagerTest, VolumeWaitsWhileSoundIsOff) {
    // The starting volume, as the settings store is empty.
    EXPECT_FLOAT_EQ(0.75f, audio.Volume());
    settings->SetIsSoundOn(false);
    EXPECT_EQ(0.0f, audio.Volume());
    settings->SetSoundVolume(0.4f);
    EXPECT_EQ(0.0f, audio.Volume());
    EXPECT_EQ(0.0f, audio.MusicVolume());
    settings->SetIsSoundOn(true);
    EXPECT_FLOAT_EQ(0.4f, audio.Volume());
    EXPECT_FLOAT_EQ(0.4f, audio.MusicVolume());
    settings->SetSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(0.6f, audio.MusicVolume());
}

TEST_F(AudioManagerTest, MuteKeptAcrossARestart) {
    settings->SetIsSoundOn(false);
    auto restarted = std::make_shared<Settings>();
    // Only the store is shared. The second Settings object has to read the mute back from it, as a
    // new start of the application would.
    restarted->SettingsProvider = settings->SettingsProvider;
    restarted->JsonConverter = settings->JsonConverter;
    restarted->Initialize();
    AudioManager next;
    next.Backend = backend;
    next.LocalSettings = restarted;
    next.Initialize();
    // Initialize alone must apply the stored mute, since no setting changes after it.
    EXPECT_EQ(0.0f, next.Volume());
}

}  // namespace
}  // namespace cv
