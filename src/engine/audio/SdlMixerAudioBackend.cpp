/*
 * Plays sound on SDL2_mixer's channels. Open tries the system's output, then the dummy driver, and
 * yields one Output that the back end and its sources share. Decode turns encoded bytes into a
 * clip that holds a mixer chunk; a MixerSource plays such a clip on its dedicated channel and
 * overlapping one-shots on free ones. An effect callback counts bytes on the mixer's thread, and
 * the source adds them, as seconds, to its start offset to get the position, which is why that
 * counter is atomic.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "engine/audio/AlsaErrorLog.h"

namespace cv {

namespace {

constexpr int FirstChannelCount = 16;
// One-shots beyond this many at once are dropped (logged).
constexpr int MaxChannelCount = 64;

// True while an Output exists: set by TryOpen, cleared by Output's destructor and checked by Open,
// because the mixer's device is global to the process.
bool outputOpen = false;

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The clip's decoded chunk; none for a clip another back end made or one without samples.
Mix_Chunk* ChunkOf(const std::shared_ptr<SoundClip>& clip) {
    return clip && clip->Samples ? static_cast<Mix_Chunk*>(clip->Samples.get()) : nullptr;
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Runs on the mixer's thread: counts what the mixer took from the channel.
void CountBytes(int, void*, int len, void* counter) { static_cast<std::atomic<int64_t>*>(counter)->fetch_add(len); }

}  // namespace

// The open device and its channel table. Channels[i] describes mixer channel i, so the table must
// be resized together with Mix_AllocateChannels.
struct SdlMixerAudioBackend::Output {
    struct Channel {
        // Reserved for a source's main clip; FreeChannel passes over it even while it is silent.
        bool Dedicated = false;
        // The source whose one-shot plays here (0: none), with its factor and its clip, held
        // while it may still play.
        uint64_t Owner = 0;
        float Scale = 1;
        std::shared_ptr<SoundClip> Held;
    };

    std::string Driver;
    double BytesPerSecond = 0;
    int FrameBytes = 1;
    std::vector<Channel> Channels;
    uint64_t LastSourceId = 0;

    ~Output() {
        // Halting comes first, so that no channel still plays a chunk that clearing the table may
        // free.
        Mix_HaltChannel(-1);
        Channels.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last user of SDL lets it free what it keeps for the process (error texts, hints).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        outputOpen = false;
    }

    // Opens the device once. A failure sets `error` and leaves the audio subsystem released, so
    // that Open can try again with another driver.
    static std::shared_ptr<Output> TryOpen(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // Decoders of compressed formats; WAV needs none, so a missing one is no failure.
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The device may run at another rate or channel count than was asked for, so the sizes
        // below come from what it reports.
        Mix_QuerySpec(&frequency, &format, &channels);
        auto output = std::make_shared<Output>();
        outputOpen = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        output->Driver = driver ? driver : "";
        // A frame is one sample for each speaker: 16-bit stereo gives 2 * 2 = 4 bytes, and at
        // 44100 frames a second BytesPerSecond is 176400.
        output->FrameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
        output->BytesPerSecond = static_cast<double>(frequency) * output->FrameBytes;
        output->Channels.resize(static_cast<size_t>(Mix_AllocateChannels(FirstChannelCount)));
        return output;
    }

    // A channel that plays nothing (paused ones do play); -1 when all are taken.
    int FreeChannel(bool dedicated) {
        for (size_t i = 0; i < Channels.size(); ++i)
            if (!Channels[i].Dedicated && !Mix_Playing(static_cast<int>(i))) return Take(static_cast<int>(i), dedicated);
        if (Channels.size() >= static_cast<size_t>(MaxChannelCount)) return -1;
        int first = static_cast<int>(Channels.size());
        // Grows by 8 up to the cap, from 16 to 24 and on to 64, and takes the first new channel.
        // If the mixer grants no more, the answer is -1.
        Channels.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(MaxChannelCount, first + 8))));
        return first < static_cast<int>(Channels.size()) ? Take(first, dedicated) : -1;
    }

    int Take(int channel, bool dedicated) {
        auto& entry = Channels[static_cast<size_t>(channel)];
        // Starting from a blank entry also drops the clip and owner that a finished one-shot left
        // behind.
        entry = Channel{};
        entry.Dedicated = dedicated;
        return channel;
    }

    float Seconds(double bytes) const { return BytesPerSecond > 0 ? static_cast<float>(bytes / BytesPerSecond) : 0.0f; }
};

namespace {

using Output = SdlMixerAudioBackend::Output;

// One voice. While it plays, the position comes from _start and _bytes; otherwise _time holds it.
// A source that got no channel has _channel -1: its main clip stays silent, but its one-shots can
// still find channels.
class MixerSource final : public IAudioSource {
public:
    MixerSource(std::shared_ptr<Output> output, std::string name)
        : _output(std::move(output)), _name(std::move(name)), _id(++_output->LastSourceId), _channel(_output->FreeChannel(true)) {
        if (_channel < 0) Log::Error("Audio: no channel left for the source {0}", _name);
    }
    ~MixerSource() override {
        Stop();
        if (_channel < 0) return;
        // The effect points at this source's _bytes, so it must be gone before the source is.
        // Clearing the entry then returns the channel to general use.
        Mix_UnregisterAllEffects(_channel);
        _output->Channels[static_cast<size_t>(_channel)] = Output::Channel{};
    }

    void SetClip(std::shared_ptr<SoundClip> clip) override {
        HaltMain();
        _clip = std::move(clip);
        _time = 0;
    }
    const std::shared_ptr<SoundClip>& Clip() const override { return _clip; }
    void SetLoop(bool loop) override { _loop = loop; }

    void SetVolume(float volume) override {
        _volume = volume;
        if (_channel >= 0) Mix_Volume(_channel, ToMixVolume(volume));
        // Running one-shots follow at their own factor: volume 0.5 with factor 0.5 gives 0.25,
        // which is mixer step 32.
        ForOwnedOneShots([&](int channel, Output::Channel& entry) { Mix_Volume(channel, ToMixVolume(volume * entry.Scale)); });
    }
    float Volume() const override { return _volume; }

    void Play() override {
        // Pause holds the one-shots as well, so they resume here even when there is no main clip.
        ForOwnedOneShots([](int channel, Output::Channel&) { Mix_Resume(channel); });
        if (!_clip || _channel < 0) return;
        // Resumes in place only if SetTime has not moved the position since the pause; Pause gave
        // both fields the same value, so the exact comparison holds. Mix_Playing counts a paused
        // channel as playing.
        if (_paused && Mix_Playing(_channel) && _time == _pausedAt) {
            Mix_Resume(_channel);
            _paused = false;
            _time = 0;
            return;
        }
        // _time is 0 while a clip plays, so a second Play restarts it from the beginning.
        StartAt(_time);
    }
    void Stop() override {
        HaltMain();
        ForOwnedOneShots([](int channel, Output::Channel& entry) {
            // The halt comes before the reset, which may free the chunk that was playing.
            Mix_HaltChannel(channel);
            entry.Held.reset();
        });
        _time = 0;
    }
    void Pause() override {
        ForOwnedOneShots([](int channel, Output::Channel&) { Mix_Pause(channel); });
        if (!IsPlaying()) return;
        _time = _pausedAt = Position();
        Mix_Pause(_channel);
        _paused = true;
    }
    // _active goes first: it stays false without a channel, where Mix_Playing(-1) would count the
    // playing channels of all sources.
    bool IsPlaying() const override { return _active && !_paused && Mix_Playing(_channel); }
    float Time() const override { return IsPlaying() ? Position() : _time; }
    // Clamped to the clip, so without a clip the position is 0. A playing clip jumps at once by
    // restarting there; otherwise the value waits for Play.
    void SetTime(float seconds) override {
        seconds = std::clamp(seconds, 0.0f, _clip ? _clip->Length : 0.0f);
        if (IsPlaying()) StartAt(seconds);
        else _time = seconds;
    }

    void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) override {
        auto* chunk = ChunkOf(clip);
        if (!chunk) return;
        int channel = _output->FreeChannel(false);
        if (channel < 0) {
            Log::Warn("Audio: every channel plays, {0} is dropped", clip->Name);
            return;
        }
        auto& entry = _output->Channels[static_cast<size_t>(channel)];
        entry.Owner = _id;
        entry.Scale = volumeScale;
        // A one-shot that ends by itself leaves its clip held until the channel is taken again or
        // the output closes.
        entry.Held = clip;
        // A channel keeps the volume of its last use, so it is set before the sound starts.
        Mix_Volume(channel, ToMixVolume(_volume * volumeScale));
        if (Mix_PlayChannel(channel, chunk, 0) < 0) Log::Warn("Audio: {0} does not play: {1}", clip->Name, Mix_GetError());
    }

private:
    float Position() const {
        // With a start at 1.5 s and 352800 bytes at 176400 a second this is 3.5 s; in a clip of 3
        // s that means 0.5 when looping and 3 when not.
        float seconds = _start + _output->Seconds(static_cast<double>(_bytes.load()));
        float length = _clip ? _clip->Length : 0.0f;
        if (length <= 0) return 0;
        return _loop ? std::fmod(seconds, length) : std::min(seconds, length);
    }

    template <class F>
    void ForOwnedOneShots(F&& each) {
        for (size_t i = 0; i < _output->Channels.size(); ++i) {
            auto& entry = _output->Channels[i];
            // Owner outlasts the sound, so the channel must also still be playing, or paused, to
            // count.
            if (!entry.Dedicated && entry.Owner == _id && Mix_Playing(static_cast<int>(i))) each(static_cast<int>(i), entry);
        }
    }

    void HaltMain() {
        // Halting also drops the byte counter from the channel, before its chunk goes.
        if (_channel >= 0 && _active) Mix_HaltChannel(_channel);
        _active = _paused = false;
        // The chunk may point into _rotated, so it goes before the buffer, and both go only after
        // the halt.
        _offsetChunk.reset();
        _rotated.clear();
    }

    // Plays the clip from `seconds`: a looping clip wraps round to its start, so it plays a
    // copy rotated to begin there; a clip played once plays its tail in place.
    void StartAt(float seconds) {
        HaltMain();
        // Left at 0 during play, so a clip that ends by itself reports 0 and plays from its start
        // next time.
        _time = 0;
        auto* chunk = ChunkOf(_clip);
        if (!chunk || chunk->alen == 0) return;
        auto frame = static_cast<Uint32>(_output->FrameBytes);
        auto offset = static_cast<Uint32>(std::min<double>(std::max(0.0f, seconds) * _output->BytesPerSecond, chunk->alen));
        // Rounded down to a whole frame, since starting inside one would misalign the samples:
        // byte 10 with frames of 4 becomes 8.
        offset -= offset % frame;
        if (offset >= chunk->alen) {
            // At the very end a single play has nothing left and stays stopped, while a loop
            // begins again at 0.
            if (!_loop) return;
            offset = 0;
        }
        Mix_Chunk* played = chunk;
        if (offset > 0) {
            if (_loop) {
                // Bytes A B C D with the offset at C become C D A B, so repeating the whole buffer
                // loops the clip without a gap.
                _rotated.assign(chunk->abuf + offset, chunk->abuf + chunk->alen);
                _rotated.insert(_rotated.end(), chunk->abuf, chunk->abuf + offset);
                _offsetChunk.reset(Mix_QuickLoad_RAW(_rotated.data(), static_cast<Uint32>(_rotated.size())));
            } else {
                // Nothing is copied: the chunk borrows the clip's memory, and freeing it leaves
                // that memory alone. _clip has to stay until HaltMain has run, as SetClip ensures.
                _offsetChunk.reset(Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset));
            }
            played = _offsetChunk.get();
            if (!played) {
                Log::Warn("Audio: {0} does not play from {1} s: {2}", _clip->Name, seconds, Mix_GetError());
                return;
            }
        }
        _start = _output->Seconds(offset);
        // Zeroed while the channel is halted, with the effect registered before the start, so the
        // count covers this play from its first byte.
        _bytes = 0;
        Mix_Volume(_channel, ToMixVolume(_volume));
        Mix_RegisterEffect(_channel, CountBytes, nullptr, &_bytes);
        if (Mix_PlayChannel(_channel, played, _loop ? -1 : 0) < 0) {
            // HaltMain skips a channel whose play never became active, so the effect is removed
            // here.
            Mix_UnregisterAllEffects(_channel);
            Log::Warn("Audio: {0} does not play: {1}", _clip->Name, Mix_GetError());
            return;
        }
        _active = true;
    }

    // Members initialise in declaration order, and _id and _channel are made from _output, so it
    // must stay above them. Ids begin at 1, which leaves 0 for no owner.
    std::shared_ptr<Output> _output;
    std::string _name;
    uint64_t _id;
    int _channel;
    std::shared_ptr<SoundClip> _clip;
    bool _loop = false;
    float _volume = 1;
    // Started and not stopped; a clip played once ends on its own as well.
    bool _active = false;
    bool _paused = false;
    // The position to play from next (what SetTime gave, or where it paused).
    float _time = 0;
    float _pausedAt = 0;
    // Where the current play began in the clip, and the bytes played since.
    float _start = 0;
    std::atomic<int64_t> _bytes{0};
    std::unique_ptr<Mix_Chunk, ChunkFree> _offsetChunk;
    std::vector<uint8_t> _rotated;
};

}  // namespace

std::shared_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string* error) {
    if (outputOpen) {
        if (error) *error = "an audio back end is open already";
        return nullptr;
    }
    // Comes before the device is opened, so that ALSA's complaints during the attempt reach the
    // log.
    AlsaErrorLog::Install();
    std::string first;
    auto output = Output::TryOpen(first);
    if (!output) {
        Log::Warn("Audio: no sound output ({0}), sound plays on the dummy driver", first);
        // At override priority the hint also wins over a driver chosen in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string second;
        output = Output::TryOpen(second);
        if (!output) {
            if (error) *error = first + "; dummy driver: " + second;
            return nullptr;
        }
    }
    return std::shared_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(output)));
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

const std::string& SdlMixerAudioBackend::DriverName() const { return _output->Driver; }

std::shared_ptr<IAudioSource> SdlMixerAudioBackend::CreateSource(const std::string& name) {
    return std::make_shared<MixerSource>(_output, name);
}

std::shared_ptr<SoundClip> SdlMixerAudioBackend::Decode(const std::string& name, std::span<const uint8_t> bytes,
                                                        std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::shared_ptr<SoundClip>();
    };
    if (bytes.empty()) return fail("no sound data");
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("too large");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return fail(SDL_GetError());
    // Closed here: the mixer leaves it open on some of its failures even when asked to close it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (!chunk) return fail(Mix_GetError());
    // Wrapped at once, so the return for an empty chunk frees it too.
    std::shared_ptr<void> samples(chunk, [](void* held) { Mix_FreeChunk(static_cast<Mix_Chunk*>(held)); });
    if (chunk->alen == 0) return fail("no samples");
    auto clip = std::make_shared<SoundClip>();
    clip->Name = name;
    // The mixer has converted the samples to the output's format, so the output's byte rate gives
    // the length: 441000 bytes at 176400 a second are 2.5 s.
    clip->Length = _output->Seconds(chunk->alen);
    clip->Samples = std::move(samples);
    return clip;
}

}  // namespace cv
