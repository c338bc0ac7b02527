/*
 * Plays sounds and looks up locale texts that came out of a bundle, with a recording backend in
 * place of a real audio device. The fixture loads each bundle entry into a ResourceStorage and
 * unloads the bundles; ResourceManager reads that storage, and ResourceTextSource and
 * ResourceAudioClipSource serve UiLocalizer and AudioManager from it. Results are checked through
 * the lines the backend records and the messages the logger captures. Tests of sound must call
 * StartAudio first, because SetUp leaves the audio manager unconnected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "content/ContentTestSupport.h"
#include "core/audio/AudioManager.h"
#include "core/audio/ResourceAudioClipSource.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/ResourceTextSource.h"
#include "core/resources/ResourcesManifest.h"
#include "core/text/UiLocalizer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentBundle.h"
#include "model/Model.h"
#include "service/json/JsonConverterService.h"
#include "support/CapturingLogger.h"
#include "support/MemorySettings.h"

namespace cv {
namespace {

// The sounds and locale texts of a start-up bundle, and one sound of a game.
BundleWriter::Entries StartupBundle() {
    // The byte counts matter: "RIFF-click" is 10 bytes long, and a test looks for that number in
    // the recorded decode line.
    return {
        {"English.json", BundleWriter::Bytes(R"({"hello":"Hello","bye":"Bye"})")},
        {"Russian.json", BundleWriter::Bytes(R"({"hello":"Privet"})")},
        {"locale_map.json", BundleWriter::Bytes(R"({"ru":"Russian"})")},
        {"Click.wav", BundleWriter::Bytes("RIFF-click")},
        {"Theme.ogg", BundleWriter::Bytes("OggS-theme")},
    };
}

// An audio backend that creates working sources through a recording one but fails every decode. It
// counts the attempts, which shows whether a failure is remembered or tried again.
class Refusing : public IAudioBackend {
public:
    std::shared_ptr<IAudioSource> CreateSource(const std::string& name) override { return inner.CreateSource(name); }
    std::shared_ptr<SoundClip> Decode(const std::string&, std::span<const uint8_t>, std::string* error) override {
        ++Decodes;
        if (error) *error = "not a sound";
        return nullptr;
    }
    RecordingAudioBackend inner;
    int Decodes = 0;
};

// A resource manager whose store holds what the bundle brought: persistent start-up assets
// and a game-scoped sound, as the content loaders leave them.
class BundledSoundsAndTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        auto bundle = ContentBundle::OpenFromBytes(BundleWriter::ToBytes(StartupBundle()));
        ASSERT_TRUE(bundle);
        for (const auto& entry : bundle->AssetNames()) {
            // The id is the file name without its extension, "Click" for "Click.wav". It serves
            // both to load the asset and as its key in the storage, and the tests ask by it.
            auto id = ResourcesManifest::CropExtansion(entry);
            storage->Add(id, bundle->LoadAsset(id), true);
        }
        auto game = ContentBundle::OpenFromBytes(BundleWriter::ToBytes({{"Drop.wav", BundleWriter::Bytes("RIFF-drop")}}));
        // The false marks the sound as belonging to the game, so UnloadGameResources drops it
        // while the start-up assets stored with true remain.
        storage->Add("Drop", game->LoadAsset("Drop"), false);
        // Unloading with false keeps the loaded assets alive for the storage; with true they would
        // be destroyed before a test could use them.
        bundle->Unload(false);
        game->Unload(false);

        settings->SettingsProvider = std::make_shared<test::MemorySettings>();
        settings->JsonConverter = std::make_shared<JsonConverterService>();
        // Initialize comes after the provider and the converter are set, as it may need both.
        settings->Initialize();
    }
    void TearDown() override { Log::Install(nullptr); }

    // Connects the audio manager, with the same backend for decoding and for playing. Initialize
    // has to come last, once the fields are filled. The parameter hides the member of the same
    // name, so after StartAudio with another backend Lines still reads the fixture's own recorder.
    void StartAudio(std::shared_ptr<IAudioBackend> backend) {
        audio.Backend = backend;
        audio.Clips = clips = std::make_shared<ResourceAudioClipSource>(manager, backend);
        audio.LocalSettings = settings;
        audio.UnloadResourcesSignal = unload;
        audio.Initialize();
    }
    int Lines(const std::string& part) const {
        int n = 0;
        // Adds 1 for each line that contains the part. It is a substring match: "Click 1" would
        // also count a line with "Click 10", so the parts have to be specific enough.
        for (const auto& line : backend->Lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    // Members are initialised in the order of their declaration, so storage must stay above this
    // one; otherwise the manager would be given a pointer not yet constructed.
    std::shared_ptr<ResourceManager> manager =
        std::make_shared<ResourceManager>(nullptr, &Model::Instance(), nullptr, storage, nullptr, nullptr);
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<ModelUnloadResourcesSignal> unload = std::make_shared<ModelUnloadResourcesSignal>();
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<ResourceAudioClipSource> clips;
    AudioManager audio;
};

TEST_F(BundledSoundsAndTextsTest, LocaleTextsAndTheLocaleMapComeFromTheBundle) {
    UiLocalizer localizer;
    localizer.ResManager = std::make_shared<ResourceTextSource>(manager);
    localizer.SettingsProvider = std::make_shared<test::MemorySettings>();
    localizer.JsonConverter = std::make_shared<JsonConverterService>();

    localizer.LoadLocaleMap();
    localizer.SetLocale("Russian");
    EXPECT_EQ(localizer.LocaleMap().at("ru"), "Russian");
    EXPECT_EQ(localizer.Locale(), "Russian");
    EXPECT_EQ(localizer.GetValue("hello"), "Privet");
    // A text the language lacks is the English one; a key without any text stays itself.
    EXPECT_EQ(localizer.GetValue("bye"), "Bye");
    EXPECT_EQ(localizer.GetValue("nowhere"), "nowhere");

    // A language the bundle lacks falls back to its English.
    localizer.SetLocale("German");
    // Locale reports the language really in use, not the one asked for.
    EXPECT_EQ(localizer.Locale(), "English");
    EXPECT_EQ(localizer.GetValue("bye"), "Bye");
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Undefined resource: German, type TextAsset"));

    // A sound is no text.
    EXPECT_FALSE(ResourceTextSource(manager).FindText("Click"));
}

TEST_F(BundledSoundsAndTextsTest, ASoundIsDecodedOnceAndPlaysFromTheBundle) {
    StartAudio(backend);
    EXPECT_TRUE(audio.Play("Click"));
    EXPECT_TRUE(audio.Play("Click", 0.5f));
    EXPECT_TRUE(audio.PlayMusic("Theme"));
    // Two plays, one decode: the second takes the clip kept from the first. The volume is not part
    // of what is kept, as the two one-shot lines show.
    EXPECT_EQ(Lines("decode Click 10 bytes"), 1);
    EXPECT_EQ(Lines("SoundPlayer one-shot Click 1"), 1);
    EXPECT_EQ(Lines("SoundPlayer one-shot Click 0.5"), 1);
    EXPECT_EQ(Lines("MusicPlayer play Theme from 0 looping"), 1);

    // A text is no sound.
    EXPECT_FALSE(audio.Play("English"));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Sound 'English' not found!"));

    // A clip stored anew under the same name is decoded afresh.
    storage->Add("Click", std::make_shared<AudioClip>("Click", BundleWriter::Bytes("RIFF-click-2")), true);
    EXPECT_TRUE(audio.Play("Click"));
    // "RIFF-click-2" is 12 bytes, so this line can only come from the new asset. A lookup by name
    // alone would have gone on playing the old clip.
    EXPECT_EQ(Lines("decode Click 12 bytes"), 1);
}

TEST_F(BundledSoundsAndTextsTest, UnloadingTheGameStopsTheMusicAndForgetsItsSounds) {
    StartAudio(backend);
    EXPECT_TRUE(audio.Play("Drop"));
    EXPECT_TRUE(audio.PlayMusic("Drop"));
    // The effect and the music share one decoded clip.
    EXPECT_EQ(clips->DecodedCount(), 1u);

    // Two separate steps: the manager drops the game's assets from the storage, then the signal
    // tells the audio manager to stop the music. Without the first, "Drop" would still be found
    // and decoded again.
    manager->UnloadGameResources();
    unload->Dispatch();
    EXPECT_EQ(audio.MusicTrack(), "");
    EXPECT_EQ(Lines("MusicPlayer stop"), 1);
    EXPECT_FALSE(audio.Play("Drop"));
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "Sound 'Drop' not found!"));
    EXPECT_EQ(clips->DecodedCount(), 0u);
    // The start-up sounds stay.
    EXPECT_TRUE(audio.Play("Click"));

    // After Dispose the signal reaches the manager no more.
    audio.Dispose();
    // Initialize added the listener; Dispose has to remove it, or the signal would keep calling an
    // audio manager no longer in use.
    EXPECT_EQ(unload->ListenerCount(), 0u);
}

TEST_F(BundledSoundsAndTextsTest, BytesThatDoNotDecodeAreLoggedOnceAndPlayNothing) {
    auto refusing = std::make_shared<Refusing>();
    StartAudio(refusing);
    EXPECT_FALSE(audio.Play("Click"));
    EXPECT_FALSE(audio.Play("Click"));
    // The failure is remembered, so the second play neither decodes nor logs again. Comparing the
    // whole list of errors below also rules out any further message.
    EXPECT_EQ(refusing->Decodes, 1);
    EXPECT_EQ(log->Texts(LogLevel::Error), std::vector<std::string>{"Sound 'Click' does not decode: not a sound"});
}

}  // namespace
}  // namespace cv
