/*
 * Runs the SDL mixer back end without a sound card, on WAV files built in memory. SilentWav makes
 * the bytes, Decode turns them into a clip, and a source or the audio manager plays it. The driver
 * is chosen through environment variables, which must be set before Open and outlast the test that
 * set them. Only one back end can be open at a time, so each test must release its own before the
 * next one opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

// A mono 16-bit WAV file of silence, 8000 frames a second.
std::vector<uint8_t> SilentWav(float seconds) {
    // Two bytes a frame: 2 seconds are 16000 frames, or 32000 bytes. The cast comes before the
    // doubling, so the size is always a whole number of frames.
    uint32_t dataBytes = static_cast<uint32_t>(seconds * 8000) * 2;
    std::vector<uint8_t> out;
    // Copies exactly four characters, which is why the "fmt " tag needs its trailing space.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // WAV numbers are little-endian, so the lowest byte goes first.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // The RIFF size leaves out its own tag and size field: the header has 44 bytes, 8 of them
    // uncounted, which gives 36 plus the samples.
    text("RIFF"), u32(36 + dataBytes), text("WAVE");
    // In order: a 16-byte format block, plain PCM, one channel, 8000 frames a second, 16000 bytes
    // a second, 2 bytes a frame, 16 bits a sample.
    text("fmt "), u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    text("data"), u32(dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

// Clip must be set before the first lookup, because FindClip reads its name without a null check.
class OneClip : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override { return name == Clip->Name ? Clip : nullptr; }
    std::shared_ptr<SoundClip> Clip;
};

// On SDL's dummy driver, as on a machine without sound.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Install(log);
        // SDL picks its driver when audio is opened, so this has to come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlMixerAudioBackend::Open(&error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
        // back end.
        ASSERT_TRUE(backend) << error;
    }
    void TearDown() override { Log::Install(nullptr); }

    std::shared_ptr<test::CapturingLogger> log = std::make_shared<test::CapturingLogger>();
    // Released with the fixture after each test, which lets the next SetUp open another.
    std::shared_ptr<SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerBackendTest, ClipsDecodeFromSoundFilesAndNothingElse) {
    EXPECT_EQ(backend->DriverName(), "dummy");
    auto clip = backend->Decode("Theme", SilentWav(2));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name, "Theme");
    // The length is compared with a tolerance, as decoding may convert the samples to another
    // rate.
    EXPECT_NEAR(clip->Length, 2.0f, 0.01f);

    // Cut at 30 bytes, the file ends inside its format block, which runs to byte 36, and has no
    // samples at all.
    auto whole = SilentWav(1);
    struct Case {
        const char* Why;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"not a sound", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}},
        {"truncated header", std::vector<uint8_t>(whole.begin(), whole.begin() + 30)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(backend->Decode("Bad", c.Bytes, &error)) << c.Why;
        EXPECT_FALSE(error.empty()) << c.Why;
    }

    std::string error;
    // The fixture still holds its back end, so a second Open must fail and say why.
    EXPECT_FALSE(SdlMixerAudioBackend::Open(&error));
    EXPECT_EQ(error, "an audio back end is open already");
}

TEST_F(SdlMixerBackendTest, ASourcePlaysPausesAtAPositionAndStops) {
    auto source = backend->CreateSource("MusicPlayer");
    source->SetClip(backend->Decode("Theme", SilentWav(4)));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    float paused = source->Time();
    // Two reads give the same value: the position stands still while paused.
    EXPECT_EQ(source->Time(), paused);

    // Moving a paused source sets where Play goes on from. The clip lasts 4 s, so from 1.5 s there
    // is ample time before the loop would wrap the position back below it.
    source->SetTime(1.5f);
    EXPECT_FLOAT_EQ(source->Time(), 1.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(source->Time(), 1.5f);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Unlike Pause, Stop goes back to the start.
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(SdlMixerBackendTest, TheAudioManagerPlaysAndStopsOnIt) {
    auto clips = std::make_shared<OneClip>();
    clips->Clip = backend->Decode("Theme", SilentWav(4));
    // Runs without local settings, a model or a loading check; the volume is set directly instead.
    AudioManager audio;
    audio.Backend = backend;
    audio.Clips = clips;
    audio.Initialize();

    EXPECT_TRUE(audio.Play("Theme"));
    EXPECT_TRUE(audio.PlayMusic("Theme"));
    EXPECT_EQ(audio.MusicTrack(), "Theme");
    audio.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.25f);
    audio.PauseMusic("Theme");
    audio.ContinueMusic("Theme");
    audio.StopMusic();
    audio.Stop();
    EXPECT_EQ(audio.MusicTrack(), "");
    audio.Dispose();
    // Many of the calls above return nothing to check, so an empty log is what shows that they
    // worked.
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
    EXPECT_TRUE(log->Texts(LogLevel::Warn).empty());
}

TEST(SdlMixerFallbackTest, WithoutASoundOutputItPlaysOnTheDummyDriver) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    // No driver has this name, so Open has to fall back by itself and still return a working back
    // end.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto backend = SdlMixerAudioBackend::Open(&error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->DriverName(), "dummy");
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "sound plays on the dummy driver"));
    auto source = backend->CreateSource("SoundPlayer");
    source->SetClip(backend->Decode("Click", SilentWav(1)));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    Log::Install(nullptr);
}

// The sound library's own error lines (ALSA's, on a machine without a sound card) go to the
// log at debug level and never to the standard error; the device here is one no machine has.
TEST(SdlMixerFallbackTest, TheSoundLibrarysOwnErrorsGoToTheLogAtDebugLevel) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Makes the ALSA driver fail on opening the device, so that the library has an error to
    // report.
    setenv("AUDIODEV", "cv_no_such_device", 1);
    std::string error;
    testing::internal::CaptureStderr();
    auto backend = SdlMixerAudioBackend::Open(&error);
    const std::string printed = testing::internal::GetCapturedStderr();
    // Cleared before the assertion, which would leave the function on failure and pass the bad
    // device on to later tests.
    unsetenv("AUDIODEV");
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    bool logged = false;
    for (const auto& line : log->Texts(LogLevel::Debug))
        if (line.starts_with("ALSA lib") && line.find("cv_no_such_device") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(log->Contains(LogLevel::Warn, "sound plays on the dummy driver"));
    // Closed while the logger is still installed, so that lines written on closing also reach it.
    backend.reset();
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
