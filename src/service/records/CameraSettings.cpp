/*
 * Compares camera settings and converts them, alone or as a preset array, through the JSON
 * converter held by Config. Absent input stays absent: a null pointer gives no text, and missing
 * or empty text gives no settings. Reading presets is the tolerant path, which accepts an array or
 * a single camera and catches standard exceptions from the converter.
 */
#include "service/records/CameraSettings.h"

#include "model/Config.h"
#include "base/Errors.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(CameraSettings, Position, Angle, Zoom, Rotation)

bool CameraSettings::EqualsTo(const CameraSettings& compareTo) const {
    // The three scalars are packed into vectors so that they are matched by the same IsMatch rule
    // as the position.
    return Position.IsMatch(compareTo.Position) &&
           Vector3(Angle, Zoom, Rotation).IsMatch(Vector3(compareTo.Angle, compareTo.Zoom, compareTo.Rotation));
}

std::optional<std::string> CameraSettingsExtension::ToJson(const std::shared_ptr<CameraSettings>& settings) {
    return ToJson(settings.get());
}

std::optional<std::string> CameraSettingsExtension::ToJson(const CameraSettings* settings) {
    if (!settings) return std::nullopt;
    return Config::Instance().JsonConverter()->From(*settings);
}

std::string CameraSettingsExtension::ToJson(const CameraSettings& settings) {
    return Config::Instance().JsonConverter()->From(settings);
}

std::optional<std::string> CameraSettingsExtension::ToJson(const CameraPresetArray* settings) {
    if (!settings) return std::nullopt;
    return Config::Instance().JsonConverter()->From(*settings);
}

std::shared_ptr<CameraSettings> CameraSettingsExtension::FromJson(const std::string& settings) {
    if (settings.empty()) return nullptr;
    // Nothing is caught here, so a converter's exception reaches the caller, unlike in the preset
    // overload.
    return Config::Instance().JsonConverter()->To<CameraSettings>(settings);
}

std::shared_ptr<CameraSettings> CameraSettingsExtension::FromJson(const std::optional<std::string>& settings) {
    if (!settings) return nullptr;
    return FromJson(*settings);
}

// The unnamed pointer only selects this overload; its value is not read.
CameraPresetArray CameraSettingsExtension::FromJson(const CameraPresetArray*, const std::string& settingsString) {
    CameraPresetArray result(PresetReadSlots);
    if (settingsString.empty()) return result;
    auto converter = Config::Instance().JsonConverter();
    std::shared_ptr<CameraPresetArray> presets;
    try {
        presets = converter->To<CameraPresetArray>(settingsString);
    } catch (const std::exception&) {
        presets = nullptr;
    }
    if (presets) {
        // Shorter arrays leave the remaining slots as they were created, and entries past
        // PresetReadSlots are dropped.
        for (size_t i = 0; i < presets->size() && i < PresetReadSlots; ++i) result[i] = (*presets)[i];
        return result;
    }
    // Text that gave no array is tried as one camera, which lands in the first slot.
    try {
        result[0] = converter->To<CameraSettings>(settingsString);
    } catch (const std::exception&) {
        result[0] = nullptr;
    }
    return result;
}

}  // namespace cv
