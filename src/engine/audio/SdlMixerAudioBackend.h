#pragma once
// Real sound output through SDL2_mixer. Clips are decoded into the output's own format once
// (WAV, OGG, MP3, as SDL2_mixer reads them); each source plays its clip on a channel of its
// own, and its one-shots on free channels at a factor of its volume, so they overlap. The
// position of a source's clip is counted from the bytes the mixer has taken from it, so it
// stays exact through pauses and loops.
//
// One back end may be open at a time (SDL2_mixer's output is global). The output closes when
// the back end, its sources and its clips are all gone. Main thread only; the mixer's own
// thread only counts bytes.
#include <memory>
#include <string>

#include "engine/audio/IAudioBackend.h"

namespace cv {

class SdlMixerAudioBackend final : public IAudioBackend {
public:
    // Opens the system's sound output; when it cannot be opened, SDL's dummy driver, which
    // plays in silence (a machine without sound). None, with `error` set, when neither opens
    // or a back end is open already.
    static std::shared_ptr<SdlMixerAudioBackend> Open(std::string* error = nullptr);
    ~SdlMixerAudioBackend() override;

    std::shared_ptr<IAudioSource> CreateSource(const std::string& name) override;
    std::shared_ptr<SoundClip> Decode(const std::string& name, std::span<const uint8_t> bytes,
                                      std::string* error = nullptr) override;

    // "pulseaudio", "alsa", "dummy", ...
    const std::string& DriverName() const;

    struct Output;

private:
    explicit SdlMixerAudioBackend(std::shared_ptr<Output> output) : _output(std::move(output)) {}
    std::shared_ptr<Output> _output;
};

}  // namespace cv
