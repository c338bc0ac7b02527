#pragma once
// Where sound goes: real output or a record for tests.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/IAudioSource.h"

namespace cv {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // A new source; the name only tells sources apart in records and logs.
    virtual std::shared_ptr<IAudioSource> CreateSource(const std::string& name) = 0;
    // A playable clip named `name` from encoded sound bytes (a WAV, OGG or MP3 file as
    // the content delivers it); none, with `error` set, when the bytes do not decode. The
    // bytes come from outside: a back end checks them and never trusts their sizes.
    virtual std::shared_ptr<SoundClip> Decode(const std::string& name, std::span<const uint8_t> bytes,
                                              std::string* error = nullptr) = 0;
};

}  // namespace cv
