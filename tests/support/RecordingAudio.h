/*
 * Turns the system and network sound calls into lines of text, appended to one list in call order,
 * so a test can compare what was asked for and in which sequence. The remaining overrides return
 * fixed neutral values and leave the list untouched, which means local sounds and music never show
 * up in it.
 */
#pragma once
// The sounds of the table's controllers as lines ("system Error", "everybody Select",
// "element Select 2", "elements Select 1 2"); everything else of the audio manager does
// nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "core/audio/IAudioManager.h"
#include "model/elements/Element.h"

namespace cv::test {

class RecordingAudio final : public IAudioManager {
public:
    // Grows until the test clears it; nothing here empties it between steps.
    std::vector<std::string> Heard;

    void PlaySystemSound(SystemSounds sound) override { Heard.push_back("system " + EnumName(sound)); }
    void PlayNetworkSoundByAlias(const std::string& alias) override { Heard.push_back("everybody " + alias); }
    void PlayNetworkElementSoundByAlias(const std::string& alias, const std::shared_ptr<Element>& element) override {
        // A null element is written as id 0, so "element Select 0" can mean that no element was
        // passed.
        Heard.push_back("element " + alias + " " + std::to_string(element ? element->Id() : 0));
    }
    void PlayNetworkElementSoundsByAlias(const std::string& alias, const std::vector<std::shared_ptr<Element>>& elements) override {
        std::string line = "elements " + alias;
        // Ids follow the order of the vector, and an empty one leaves just "elements Select".
        // Unlike the single-element call, each pointer must be non-null, as it is dereferenced
        // unchecked.
        for (const auto& element : elements) line += " " + std::to_string(element->Id());
        Heard.push_back(line);
    }

    void RegisterSound(const std::string&, std::shared_ptr<SoundData>) override {}
    void UnregisterSound(const std::string&) override {}
    std::shared_ptr<SoundData> GetSoundData(const std::string&) const override { return nullptr; }
    // Fixed at 1, so a value given to SetVolume is not read back.
    float Volume() const override { return 1; }
    float MusicVolume() const override { return 1; }
    // Stays false even after a sound was recorded, since no playback is modelled.
    bool IsPlaying() const override { return false; }
    bool Play(const std::string&, float) override { return false; }
    bool Play(const std::shared_ptr<SoundClip>&) override { return false; }
    bool PlayMusic(const std::string&) override { return false; }
    bool PlayMusic(const std::shared_ptr<SoundClip>&) override { return false; }
    void PlayElementSound(const SoundInfo*) override {}
    void PlaySoundByAlias(const std::string&, float) override {}
    void PlayElementSoundByAlias(const std::string&, const std::shared_ptr<Element>&, float) override {}
    void Stop() override {}
    void Pause() override {}
    void Continue() override {}
    // Reports no sound for any alias, so callers take their path for a missing one.
    std::optional<std::string> GetElementSoundByAlias(const std::string&, const std::shared_ptr<Element>&) override {
        return std::nullopt;
    }
    std::optional<std::string> GetSoundByAlias(const std::string&) override { return std::nullopt; }
    void StopMusic(const std::string&) override {}
    void StopMusic() override {}
    void PauseMusic(const std::string&) override {}
    void PauseMusic() override {}
    void ContinueMusic(const std::string&) override {}
    void SetVolume(float) override {}
    void SetMusicVolume(float) override {}
    void Dispose() override {}
};

}  // namespace cv::test
