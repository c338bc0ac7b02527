#pragma once
// One view of the table camera as the camera signals carry it: position (table space),
// tilt angle, zoom and rotation about the vertical axis, all degrees for angles. The rotation
// is reduced as the camera keeps it: the remainder of a division by 360 that keeps the sign,
// less 360 above 180, so a positive rotation ends in (-180, 180] and a negative one in
// (-360, 0].
#include <cmath>

#include "engine/scene/EngineMath.h"

namespace cv {

struct CameraSettingsData {
    Vec3 Position{0, 0, 0};
    float Angle = 0;
    float Zoom = 0;
    float Rotation = 0;

    CameraSettingsData() = default;
    CameraSettingsData(const Vec3& position, float angle, float zoom, float rotation)
        : Position(position), Angle(angle), Zoom(zoom), Rotation(Reduce(rotation)) {}

    static float Reduce(float rotation) {
        float r = std::fmod(rotation, 360.0f);
        return r > 180.0f ? r - 360.0f : r;
    }
};

}  // namespace cv
