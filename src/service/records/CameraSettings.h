#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/json/Json.h"
#include "service/records/Vector3.h"

namespace cv {

// One camera view of the table, as the table camera reads and sets it.
struct CameraSettings {
    Vector3 Position;
    float Angle = 0;
    float Zoom = 0;
    float Rotation = 0;

    CameraSettings() = default;
    CameraSettings(const Vector3& position, float angle, float zoom, float rotation)
        : Position(position), Angle(angle), Zoom(zoom), Rotation(rotation) {}

    // Positions and the (angle, zoom, rotation) triples match within 0.001 per component.
    bool EqualsTo(const CameraSettings& compareTo) const;
    bool EqualsTo(const CameraSettings* compareTo) const { return compareTo && EqualsTo(*compareTo); }

    CV_JSON_MEMBERS();
};

// A set of camera presets: fixed slots, an empty slot is null.
using CameraPresetArray = std::vector<std::shared_ptr<CameraSettings>>;

// The JSON text forms of camera views.
class CameraSettingsExtension {
public:
    // The text of one view; none for no view.
    static std::optional<std::string> ToJson(const std::shared_ptr<CameraSettings>& settings);
    static std::optional<std::string> ToJson(const CameraSettings* settings);
    static std::string ToJson(const CameraSettings& settings);
    // The text of an array of views (empty slots written as null); none for no array.
    static std::optional<std::string> ToJson(const CameraPresetArray* settings);
    // Null for empty text; otherwise the converter's reading of one view (which may throw
    // JsonParseError).
    static std::shared_ptr<CameraSettings> FromJson(const std::string& settings);
    static std::shared_ptr<CameraSettings> FromJson(const std::optional<std::string>& settings);
    // Ten slots read from text holding an array of views or one view; never fails: text that
    // cannot be read gives ten empty slots. The first argument is not used.
    static CameraPresetArray FromJson(const CameraPresetArray* settings, const std::string& settingsString);

    static constexpr size_t PresetReadSlots = 10;
};

}  // namespace cv
