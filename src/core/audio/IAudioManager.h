/*
 * Declares the abstract audio service that callers use without depending on how sound is played.
 * An alias is first tied to a SoundData, whose TTL and LastTime carry the repeat limit, and is
 * then played through the alias calls. Music has its own volume and its own stop, pause and
 * continue calls beside those for sounds.
 */
#pragma once
// The client's sounds and music: by clip name, by alias (limited by its registration's
// interval), for elements (their manifests' sounds) and for the other players at the table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/SoundData.h"
#include "core/audio/SystemSounds.h"
#include "engine/audio/SoundClip.h"

namespace cv {

// Forward declarations are enough here, because both types appear only behind pointers; code that
// looks inside them includes their headers itself.
class Element;
struct SoundInfo;

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // The registration is a shared object with changing state. With a TTL of 0.5,
    // SoundData::Validate refuses a play at 0.3 seconds, accepts one at 0.6, then refuses until
    // 1.1.
    virtual void RegisterSound(const std::string& alias, std::shared_ptr<SoundData> data) = 0;
    virtual void UnregisterSound(const std::string& alias) = 0;
    // Const for the manager but not for the result: calling Validate on the returned data moves
    // its LastTime and so uses up the interval for other holders of the same object.
    virtual std::shared_ptr<SoundData> GetSoundData(const std::string& alias) const = 0;
    virtual float Volume() const = 0;
    virtual float MusicVolume() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool Play(const std::string& name, float volumeModifier) = 0;
    virtual bool Play(const std::shared_ptr<SoundClip>& clip) = 0;
    virtual bool PlayMusic(const std::string& name) = 0;
    virtual bool PlayMusic(const std::shared_ptr<SoundClip>& clip) = 0;
    virtual void PlaySystemSound(SystemSounds sound) = 0;
    virtual void PlayElementSound(const SoundInfo* sound) = 0;
    virtual void PlaySoundByAlias(const std::string& alias, float volume) = 0;
    virtual void PlayElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element, float volume) = 0;
    virtual void PlayNetworkSoundByAlias(const std::string& alias) = 0;
    virtual void PlayNetworkElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element) = 0;
    virtual void PlayNetworkElementSoundsByAlias(const std::string& alias,
                                                 const std::vector<std::shared_ptr<Element>>& elements) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Continue() = 0;
    virtual std::optional<std::string> GetElementSoundByAlias(const std::string& alias,
                                                              const std::shared_ptr<Element>& element) = 0;
    virtual std::optional<std::string> GetSoundByAlias(const std::string& alias) = 0;
    virtual void StopMusic(const std::string& name) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic(const std::string& name) = 0;
    virtual void PauseMusic() = 0;
    virtual void ContinueMusic(const std::string& name) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void Dispose() = 0;
};

}  // namespace cv
