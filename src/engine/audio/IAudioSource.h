#pragma once
// One playing voice: a clip with loop, play, pause and position, and one-shots that
// overlap on top of it at a factor of the source's volume.
#include <memory>

#include "engine/audio/SoundClip.h"

namespace cv {

class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    virtual void SetClip(std::shared_ptr<SoundClip> clip) = 0;
    virtual const std::shared_ptr<SoundClip>& Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
    // Position in the clip, seconds.
    virtual float Time() const = 0;
    virtual void SetTime(float seconds) = 0;
    virtual void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) = 0;
};

}  // namespace cv
