/*
 * Keeps the settings in memory and mirrors them to the provider as JSON. A setter changes Data,
 * then dispatches its own signal, then UpdateSignal, whose listener saves; before Initialize has
 * added that listener, changes stay in memory.
 */
#include "core/settings/Settings.h"

#include "base/Log.h"
#include "service/json/JsonRecord.h"

namespace cv {

void Settings::SetSoundVolume(float value) {
    Data.sound_volume = value;
    SoundVolumeSignal->Dispatch(value);
    UpdateSignal->Dispatch();
}

void Settings::SetIsSoundOn(bool value) {
    Data.is_sound_on = value;
    SoundOnSignal->Dispatch(value);
    UpdateSignal->Dispatch();
}

void Settings::SetIsInterfaceVisible(bool value) {
    Data.is_interface_visible = value;
    InterfaceVisibleSignal->Dispatch(value);
    UpdateSignal->Dispatch();
}

void Settings::Initialize() {
    UpdateSignal->AddListener([this] { Save(); });
    Load();
}

void Settings::Load() {
    std::shared_ptr<SettingsData> stored;
    try {
        stored = JsonConverter->To<SettingsData>(SettingsProvider->GetString(StoreKey));
    } catch (const std::exception& error) {
        Log::Error("Stored local settings are unreadable, using the defaults", error);
    }
    // The record is null after a caught error or when the converter returns none; both give volume
    // 0.75 and sound on.
    Data = stored ? *stored : SettingsData{};
    Data.is_interface_visible = true;
}

void Settings::Save() {
    SettingsProvider->SetString(StoreKey, JsonConverter->From(Data));
}

}  // namespace cv
