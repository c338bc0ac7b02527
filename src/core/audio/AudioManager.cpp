/*
 * Plays one-shot sounds and one looping music track through two sources that Initialize creates,
 * so the public members it reads must be set before it runs. A sound asked for by alias is looked
 * up in the shared registry, matched to an existing clip, passed through the entry's Validate and
 * then played by clip name. The network variants play locally first and then tell the model. The
 * music track's name and paused position are kept here so that it can resume, and listeners on the
 * settings drive the volume of both sources.
 */
#include "core/audio/AudioManager.h"

#include "base/Clock.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "service/records/ManifestInfo.h"

namespace cv {

// The map is built on first use, so it is ready whenever the first registration comes.
std::map<std::string, std::shared_ptr<SoundData>>& AudioManager::EventAlias() {
    static std::map<std::string, std::shared_ptr<SoundData>> registry;
    return registry;
}

AudioManager::~AudioManager() { Dispose(); }

void AudioManager::Initialize() {
    _musicTrack.clear();
    if (!Backend) {
        Log::Error("AudioManager: there is no sound output");
        return;
    }
    _sound = Backend->CreateSource("SoundPlayer");
    _music = Backend->CreateSource("MusicPlayer");
    if (UnloadResourcesSignal) _unloadListener = UnloadResourcesSignal->AddListener([this] { UnloadAll(); });
    // Without settings the sources keep the volume they were created with, and no settings
    // listener is attached.
    if (!LocalSettings) return;
    _sound->SetVolume(LocalSettings->SoundVolume());
    _music->SetVolume(LocalSettings->SoundVolume());
    // Must follow the two volume calls: when sound is off it replaces their value with 0.
    ApplySoundOn(LocalSettings->IsSoundOn());
    _soundOnListener = LocalSettings->SoundOnSignal->AddListener([this](bool on) { ApplySoundOn(on); });
    _volumeListener = LocalSettings->SoundVolumeSignal->AddListener([this](float v) { ApplyVolume(v); });
}

// The listeners capture this manager, so they have to be detached before it goes away. The
// destructor calls this as well, so after an explicit Dispose it runs a second time, with the ids
// at 0 and the sources gone.
void AudioManager::Dispose() {
    if (LocalSettings) {
        LocalSettings->SoundOnSignal->RemoveListener(_soundOnListener);
        LocalSettings->SoundVolumeSignal->RemoveListener(_volumeListener);
    }
    if (UnloadResourcesSignal) UnloadResourcesSignal->RemoveListener(_unloadListener);
    _soundOnListener = _volumeListener = _unloadListener = 0;
    _sound.reset();
    _music.reset();
}

// With a stored volume of 0.6, on sets both sources to 0.6 and off sets them to 0. The stored
// value is left alone, which is how switching on again restores it.
void AudioManager::ApplySoundOn(bool on) {
    if (!HasSources()) return;
    float volume = on && LocalSettings ? LocalSettings->SoundVolume() : 0.0f;
    _sound->SetVolume(volume);
    _music->SetVolume(volume);
}

void AudioManager::ApplyVolume(float volume) {
    // Sound off keeps both sources silent; the volume is read again when sound comes on.
    if (LocalSettings && !LocalSettings->IsSoundOn()) return;
    SetVolume(volume);
}

// Looks at both sources before returning, so that each missing one gets its own log entry.
bool AudioManager::HasSources() const {
    bool present = true;
    if (!_sound) {
        Log::Error("AudioManager: the sound source is missing");
        present = false;
    }
    if (!_music) {
        Log::Error("AudioManager: the music source is missing");
        present = false;
    }
    return present;
}

// An earlier entry under the same alias is replaced. LastTime is cleared on the caller's own
// object, since the pointer is shared and the data is not copied.
void AudioManager::RegisterSound(const std::string& alias, std::shared_ptr<SoundData> data) {
    if (!data || alias.empty()) return;
    data->LastTime = 0;
    EventAlias()[alias] = std::move(data);
}

void AudioManager::UnregisterSound(const std::string& alias) { EventAlias().erase(alias); }

std::shared_ptr<SoundData> AudioManager::GetSoundData(const std::string& alias) const {
    if (alias.empty()) return nullptr;
    auto it = EventAlias().find(alias);
    return it == EventAlias().end() ? nullptr : it->second;
}

std::vector<std::string> AudioManager::Aliases() const {
    std::vector<std::string> aliases;
    for (const auto& [alias, data] : EventAlias()) aliases.push_back(alias);
    return aliases;
}

float AudioManager::Volume() const { return _sound ? _sound->Volume() : 0.0f; }
float AudioManager::MusicVolume() const { return _music ? _music->Volume() : 0.0f; }
// Reports the sound source alone; playing music does not count.
bool AudioManager::IsPlaying() const { return _sound && _sound->IsPlaying(); }

bool AudioManager::Play(const std::string& name, float volumeModifier) {
    // The request is dropped before the clip lookup, so no missing-clip warning is logged during
    // loading.
    if (IsSceneLoading && IsSceneLoading()) return false;
    auto clip = Clips ? Clips->FindClip(name) : nullptr;
    if (!clip) {
        Log::Warn(Format("Sound '{0}' not found!", name));
        return false;
    }
    return Play(clip, volumeModifier);
}

bool AudioManager::Play(const std::shared_ptr<SoundClip>& clip, float volumeModifier) {
    if (!_sound) {
        Log::Error("AudioManager: the sound source is missing");
        return false;
    }
    _sound->PlayOneShot(clip, volumeModifier);
    return true;
}

// The enumeration member's name doubles as the clip name, so renaming a member changes which clip
// is looked up.
void AudioManager::PlaySystemSound(SystemSounds sound) { Play(EnumName(sound), 1); }

void AudioManager::PlayElementSound(const SoundInfo* sound) {
    if (sound && sound->Resource) Play(sound->Resource->Id, 1);
}

bool AudioManager::PlayMusic(const std::string& name) {
    auto clip = Clips ? Clips->FindClip(name) : nullptr;
    if (!clip) {
        Log::Warn(Format("Music '{0}' not found!", name));
        return false;
    }
    // A copy takes the requested name, leaving the clip source's object unchanged. That name
    // becomes the track name that the named stop, pause and continue calls compare with.
    auto named = std::make_shared<SoundClip>(*clip);
    named->Name = name;
    return PlayMusic(named);
}

bool AudioManager::PlayMusic(const std::shared_ptr<SoundClip>& clip) {
    if (!_music) {
        Log::Error("AudioManager: the music source is missing");
        return false;
    }
    _music->SetClip(clip);
    _music->SetLoop(true);
    _music->Play();
    // A new start discards any paused position. A null clip leaves the track name empty, and
    // PauseMusic then does nothing.
    _musicTime = 0;
    _musicTrack = clip ? clip->Name : std::string();
    return true;
}

// Two names are involved: `alias` is the registry key, while data->Alias is the clip name that is
// looked up and returned. Validate comes last, so a missing clip never reaches the time check.
std::optional<std::string> AudioManager::GetSoundByAlias(const std::string& alias) {
    auto data = GetSoundData(alias);
    if (!data || !Clips || !Clips->FindClip(data->Alias)) return std::nullopt;
    if (!data->Validate(static_cast<float>(Clock::Instance()->FrameTime()))) return std::nullopt;
    return data->Alias;
}

// Takes the first manifest sound whose event name equals data->Alias and whose clip can be found,
// and otherwise the built-in clip.
std::optional<std::string> AudioManager::GetElementSoundByAlias(const std::string& alias,
                                                               const std::shared_ptr<Element>& element) {
    if (!element || !element->Manifest()) return std::nullopt;
    auto data = GetSoundData(alias);
    if (!data || data->Alias.empty()) return std::nullopt;
    // Runs only for the candidate finally chosen; a refusal ends the search and does not move on
    // to another clip.
    auto allowed = [&](std::string name) -> std::optional<std::string> {
        if (!data->Validate(static_cast<float>(Clock::Instance()->FrameTime()))) return std::nullopt;
        return name;
    };
    if (const auto& sounds = element->Manifest()->Sounds) {
        for (const auto& sound : *sounds) {
            if (sound.EventName != data->Alias || !sound.Resource) continue;
            if (!Clips || !Clips->FindClip(sound.Resource->Id)) continue;
            return allowed(sound.Resource->Id);
        }
    }
    // Content that brings no sound of its own for the event sounds like every other element:
    // the built-in clip of the sound's name.
    if (Clips && Clips->FindClip(data->Alias)) return allowed(data->Alias);
    // An element that declares no sounds stays silent without a warning; the warning is for one
    // whose declared sounds yield no usable clip.
    if (!element->Manifest()->Sounds || element->Manifest()->Sounds->empty()) return std::nullopt;
    Log::Warn(Format("SoundInfo for element {0} event {1} is null.", element->Manifest()->ElementId, data->Alias));
    return std::nullopt;
}

void AudioManager::PlaySoundByAlias(const std::string& alias, float volume) {
    if (auto name = GetSoundByAlias(alias)) Play(*name, volume);
}

void AudioManager::PlayElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element,
                                           float volume) {
    if (!element) return;
    if (auto name = GetElementSoundByAlias(alias, element->RepresentativeElement())) Play(*name, volume);
}

// The model receives the alias, not the clip name, and only if the local lookup let the sound
// through.
void AudioManager::PlayNetworkSoundByAlias(const std::string& alias) {
    auto name = GetSoundByAlias(alias);
    if (!name) return;
    Play(*name, 1);
    if (DomainModel) ModelExtensions::PlayNetworkSound(DomainModel, alias);
}

// The clip is resolved on the representative element, but the model is told about the element
// passed in.
void AudioManager::PlayNetworkElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element) {
    if (!element) return;
    auto name = GetElementSoundByAlias(alias, element->RepresentativeElement());
    if (!name) return;
    Play(*name, 1);
    if (DomainModel) DomainModel->PlayNetworkSounds(alias, {element});
}

void AudioManager::PlayNetworkElementSoundsByAlias(const std::string& alias,
                                                   const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty()) return;
    for (const auto& element : elements) {
        if (!element) continue;
        // The elements share the alias's interval, so one sound stands for the whole burst.
        if (auto name = GetElementSoundByAlias(alias, element->RepresentativeElement())) Play(*name, 1);
    }
    // Unlike the single-element call, this reports the full list whether or not a sound was played
    // here.
    if (DomainModel) DomainModel->PlayNetworkSounds(alias, elements);
}

void AudioManager::Stop() {
    if (_sound) _sound->Stop();
}

void AudioManager::Pause() {
    if (!_sound) return;
    _soundTime = _sound->Time();
    _sound->Pause();
}

// Starts from the position Pause saved and then clears it: after a pause at 1.5 playback starts at
// 1.5, and a later Continue with no new Pause starts at 0.
void AudioManager::Continue() {
    if (!_sound || _sound->IsPlaying()) return;
    _sound->SetTime(_soundTime);
    _sound->Play();
    _soundTime = 0;
}

// A name other than the current track's is ignored, so a late stop for an old track leaves its
// successor playing.
void AudioManager::StopMusic(const std::string& name) {
    if (name == _musicTrack) StopMusic();
}

void AudioManager::StopMusic() {
    _musicTrack.clear();
    if (_music) _music->Stop();
    _musicTime = 0;
}

void AudioManager::PauseMusic(const std::string& name) {
    if (name == _musicTrack) PauseMusic();
}

// The track name is kept, which lets ContinueMusic recognise the paused track and resume it.
void AudioManager::PauseMusic() {
    if (_musicTrack.empty() || !_music) return;
    _musicTime = _music->Time();
    _music->Pause();
}

// A different name, or no current track, starts that music from the beginning. The current track
// resumes at its saved position if it is not playing and is left alone if it is.
void AudioManager::ContinueMusic(const std::string& name) {
    if (name.empty()) return;
    if (_musicTrack.empty() || _musicTrack != name) {
        PlayMusic(name);
        return;
    }
    if (_music && !_music->IsPlaying()) {
        _music->SetTime(_musicTime);
        _music->Play();
    }
}

void AudioManager::SetVolume(float volume) {
    if (_sound) _sound->SetVolume(volume);
    if (_music) _music->SetVolume(volume);
}

// Music has no level of its own; this changes the sound source too.
void AudioManager::SetMusicVolume(float volume) { SetVolume(volume); }

// Only the music source has a clip set on it, so only that one is cleared; sounds go through
// PlayOneShot and just need stopping. With the track name empty, the next ContinueMusic starts
// afresh through PlayMusic.
void AudioManager::UnloadAll() {
    if (_music) {
        _music->Stop();
        _music->SetClip(nullptr);
    }
    _musicTrack.clear();
    if (_sound) _sound->Stop();
}

}  // namespace cv
