/*
 * Keeps sound calls as lines of text instead of playing them. The back end and the sources it
 * creates share one list, so calls on different sources stay in the order they were made. A source
 * is plain state without a clock: its position changes only through SetClip, Stop and SetTime.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "base/Format.h"

namespace cv {

namespace {

class RecordingSource final : public IAudioSource {
public:
    RecordingSource(std::string name, std::shared_ptr<std::vector<std::string>> lines)
        : _name(std::move(name)), _lines(std::move(lines)) {}

    // A new clip waits, stopped at 0, and leaves no line of its own.
    void SetClip(std::shared_ptr<SoundClip> clip) override {
        _clip = std::move(clip);
        _playing = false;
        _time = 0;
    }
    const std::shared_ptr<SoundClip>& Clip() const override { return _clip; }
    void SetLoop(bool loop) override { _loop = loop; }
    void SetVolume(float volume) override {
        _volume = volume;
        Record(Format("volume {0}", volume));
    }
    float Volume() const override { return _volume; }
    // Goes on from the stored position, so a Play after a pause at 2.5 reports 2.5 again.
    void Play() override {
        _playing = true;
        Record(Format("play {0} from {1}{2}", ClipName(), _time, _loop ? " looping" : ""));
    }
    void Stop() override {
        _playing = false;
        _time = 0;
        Record("stop");
    }
    void Pause() override {
        _playing = false;
        Record(Format("pause at {0}", _time));
    }
    bool IsPlaying() const override { return _playing; }
    float Time() const override { return _time; }
    void SetTime(float seconds) override { _time = seconds; }
    // A null clip is still recorded, with an empty name, and the main clip's state is left alone.
    void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) override {
        Record(Format("one-shot {0} {1}", clip ? clip->Name : std::string(), volumeScale));
    }

private:
    std::string ClipName() const { return _clip ? _clip->Name : std::string(); }
    void Record(const std::string& what) { _lines->push_back(_name + " " + what); }

    std::string _name;
    // Shared with the back end, so a source may outlive it and still record.
    std::shared_ptr<std::vector<std::string>> _lines;
    std::shared_ptr<SoundClip> _clip;
    bool _loop = false;
    bool _playing = false;
    float _volume = 1;
    float _time = 0;
};

}  // namespace

std::shared_ptr<IAudioSource> RecordingAudioBackend::CreateSource(const std::string& name) {
    return std::make_shared<RecordingSource>(name, _lines);
}

std::shared_ptr<SoundClip> RecordingAudioBackend::Decode(const std::string& name, std::span<const uint8_t> bytes,
                                                         std::string* error) {
    // Recorded before the check, so empty input leaves a line too, with 0 bytes.
    _lines->push_back(Format("decode {0} {1} bytes", name, bytes.size()));
    if (bytes.empty()) {
        if (error) *error = "no sound data";
        return nullptr;
    }
    return std::make_shared<SoundClip>(SoundClip{name, 0, nullptr});
}

}  // namespace cv
