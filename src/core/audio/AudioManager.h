#pragma once
// The client's short sounds and looping music. Sounds are asked for by clip name or by an
// alias whose registration limits how often it plays; volume and mute follow the local
// settings, and sound stays silent while the table scene loads. While sound is off both
// sources stay at 0 whatever the volume; the volume applies when sound is switched on.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/IAudioClipSource.h"
#include "core/audio/IAudioManager.h"
#include "core/resources/ModelUnloadResourcesSignal.h"
#include "core/settings/Settings.h"
#include "core/audio/SoundData.h"
#include "engine/audio/IAudioBackend.h"

namespace cv {

class Model;

class AudioManager final : public IAudioManager {
public:
    // Volume factor of the sounds that other players cause.
    static constexpr float NetworkVolumeMultiplyer = 0.3f;

    std::shared_ptr<IAudioBackend> Backend;
    std::shared_ptr<IAudioClipSource> Clips;
    std::shared_ptr<Settings> LocalSettings;
    Model* DomainModel = nullptr;
    // Fired when the model releases its game's resources: no clip of them may stay on a source.
    std::shared_ptr<ModelUnloadResourcesSignal> UnloadResourcesSignal;
    // Whether the table scene is loading its resources or its scene.
    std::function<bool()> IsSceneLoading;

    ~AudioManager() override;

    void Initialize();
    void Dispose() override;

    void RegisterSound(const std::string& alias, std::shared_ptr<SoundData> data) override;
    void UnregisterSound(const std::string& alias) override;
    std::shared_ptr<SoundData> GetSoundData(const std::string& alias) const override;
    // Every registered alias, in name order.
    std::vector<std::string> Aliases() const;

    float Volume() const override;
    float MusicVolume() const override;
    bool IsPlaying() const override;

    bool Play(const std::string& name, float volumeModifier = 1) override;
    bool Play(const std::shared_ptr<SoundClip>& clip) override { return Play(clip, 1); }
    // Plays without the scene-loading check.
    bool Play(const std::shared_ptr<SoundClip>& clip, float volumeModifier);
    bool PlayMusic(const std::string& name) override;
    bool PlayMusic(const std::shared_ptr<SoundClip>& clip) override;
    void PlaySystemSound(SystemSounds sound) override;
    void PlayElementSound(const SoundInfo* sound) override;

    std::optional<std::string> GetSoundByAlias(const std::string& alias) override;
    std::optional<std::string> GetElementSoundByAlias(const std::string& alias,
                                                      const std::shared_ptr<Element>& element) override;
    void PlaySoundByAlias(const std::string& alias, float volume = 1) override;
    void PlayElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element,
                                 float volume = 1) override;
    void PlayNetworkSoundByAlias(const std::string& alias) override;
    void PlayNetworkElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element) override;
    void PlayNetworkElementSoundsByAlias(const std::string& alias,
                                         const std::vector<std::shared_ptr<Element>>& elements) override;

    void Stop() override;
    void Pause() override;
    void Continue() override;

    void StopMusic(const std::string& name) override;
    void StopMusic() override;
    void PauseMusic(const std::string& name) override;
    void PauseMusic() override;
    void ContinueMusic(const std::string& name) override;
    const std::string& MusicTrack() const { return _musicTrack; }

    void SetVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    // The model's resources are released: no clip of them may stay on a source.
    void UnloadAll();

private:
    void ApplySoundOn(bool on);
    void ApplyVolume(float volume);
    bool HasSources() const;

    // Shared by the process: registrations outlive the manager.
    static std::map<std::string, std::shared_ptr<SoundData>>& EventAlias();

    std::shared_ptr<IAudioSource> _sound;
    std::shared_ptr<IAudioSource> _music;
    float _soundTime = 0;
    float _musicTime = 0;
    std::string _musicTrack;
    ListenerId _soundOnListener = 0;
    ListenerId _volumeListener = 0;
    ListenerId _unloadListener = 0;
};

}  // namespace cv
