#pragma once
// The player's own settings on this device, as stored under "LocalSettings".
#include "service/json/Json.h"

namespace cv {

struct SettingsData {
    float sound_volume = 0.75f;
    bool is_sound_on = true;
    bool is_interface_visible = true;

    // Writes all three keys, also zero and false: the record's defaults are not the types'
    // defaults, so a left-out key would read back as 0.75 or true.
    void ToJson(JsonWriter& json) const;
    void FromJson(const JsonValue& json);
};

}  // namespace cv
