#pragma once
// The back end of tests: plays nothing, keeps a line per call that changes what is heard
// ("SoundPlayer one-shot Click 0.3", "MusicPlayer play A from 0", "decode Click 44
// bytes"), and a position that the test moves by hand. Any non-empty bytes decode, into a
// clip without samples.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace cv {

class RecordingAudioBackend final : public IAudioBackend {
public:
    std::shared_ptr<IAudioSource> CreateSource(const std::string& name) override;
    std::shared_ptr<SoundClip> Decode(const std::string& name, std::span<const uint8_t> bytes,
                                      std::string* error = nullptr) override;

    const std::vector<std::string>& Lines() const { return *_lines; }
    void ClearLines() { _lines->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> _lines = std::make_shared<std::vector<std::string>>();
};

}  // namespace cv
