#pragma once
// The client's audio manager on the recording back end, with a clip for every name, for
// tests that check which sounds a component plays:
//
//   test::HeardSounds sounds;  injector.BindValue<IAudioManager>(sounds.Audio);
//   ... run the component ...
//   sounds.Take();   // {"Scoring", "game_finish"}: the one-shot sounds since the last take
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/IAudioClipSource.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace cv::test {

class HeardSounds {
public:
    HeardSounds() {
        Audio->Backend = _backend;
        Audio->Clips = std::make_shared<AnyClip>();
        Audio->Initialize();
    }
    ~HeardSounds() { Audio->Dispose(); }

    // The names of the one-shot sounds played since the last call.
    std::vector<std::string> Take() {
        static const std::string kOneShot = "SoundPlayer one-shot ";
        std::vector<std::string> names;
        for (const auto& line : _backend->Lines())
            if (line.rfind(kOneShot, 0) == 0) names.push_back(line.substr(kOneShot.size(), line.rfind(' ') - kOneShot.size()));
        _backend->ClearLines();
        return names;
    }

    std::shared_ptr<AudioManager> Audio = std::make_shared<AudioManager>();

private:
    class AnyClip : public IAudioClipSource {
    public:
        std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
            return std::make_shared<SoundClip>(SoundClip{name, 1, nullptr});
        }
    };
    std::shared_ptr<RecordingAudioBackend> _backend = std::make_shared<RecordingAudioBackend>();
};

}  // namespace cv::test
