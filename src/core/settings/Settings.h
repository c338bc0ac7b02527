#pragma once
// The player's settings on this device: sound volume, sound on, in-game interface visible.
// Every change is announced by its signal and then written at once under "LocalSettings".
#include <memory>

#include "core/settings/ILocalSettingsProvider.h"
#include "core/settings/SettingsData.h"
#include "platform/compose/Signal.h"
#include "service/json/IJsonConverter.h"

namespace cv {

class SoundVolumeChangedSignal : public Signal<float> {};
class SoundOnChangedSignal : public Signal<bool> {};
class InterfaceVisibleChangedSignal : public Signal<bool> {};
class SettingsChangedSignal : public Signal<> {};

class Settings {
public:
    static constexpr const char* StoreKey = "LocalSettings";

    std::shared_ptr<ILocalSettingsProvider> SettingsProvider;
    std::shared_ptr<IJsonConverter> JsonConverter;

    const std::shared_ptr<SoundVolumeChangedSignal> SoundVolumeSignal = std::make_shared<SoundVolumeChangedSignal>();
    const std::shared_ptr<SoundOnChangedSignal> SoundOnSignal = std::make_shared<SoundOnChangedSignal>();
    const std::shared_ptr<InterfaceVisibleChangedSignal> InterfaceVisibleSignal =
        std::make_shared<InterfaceVisibleChangedSignal>();
    const std::shared_ptr<SettingsChangedSignal> UpdateSignal = std::make_shared<SettingsChangedSignal>();

    SettingsData Data;

    float SoundVolume() const { return Data.sound_volume; }
    bool IsSoundOn() const { return Data.is_sound_on; }
    bool IsInterfaceVisible() const { return Data.is_interface_visible; }
    // Each setter dispatches, also when the value does not change.
    void SetSoundVolume(float value);
    void SetIsSoundOn(bool value);
    void SetIsInterfaceVisible(bool value);

    // Saves after every change, then loads what is stored.
    void Initialize();
    // The interface is visible at every start, whatever was stored. A stored text that
    // cannot be read is logged and gives the defaults.
    void Load();
    void Save();
};

}  // namespace cv
