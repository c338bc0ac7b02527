/*
 * Converts the settings record to and from a JSON object, matching members by key.
 */
#include "core/settings/SettingsData.h"

#include "service/json/JsonRecord.h"

namespace cv {

void SettingsData::ToJson(JsonWriter& json) const {
    json.Key("sound_volume");
    json::Write(json, sound_volume);
    json.Key("is_sound_on");
    json.Bool(is_sound_on);
    json.Key("is_interface_visible");
    json.Bool(is_interface_visible);
}

// Members whose key is absent keep their current value, and unknown keys are skipped:
// {"sound_volume": 0.5} read into a fresh record leaves both flags true.
void SettingsData::FromJson(const JsonValue& json) {
    if (!json.is_object()) return;
    for (const auto& [key, value] : json.items()) {
        if (key == "sound_volume") json::ReadMember(value, sound_volume, "sound_volume");
        else if (key == "is_sound_on") json::ReadMember(value, is_sound_on, "is_sound_on");
        else if (key == "is_interface_visible") json::ReadMember(value, is_interface_visible, "is_interface_visible");
    }
}

}  // namespace cv
