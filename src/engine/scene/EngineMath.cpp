#include "engine/scene/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cv {

bool Approximately(float a, float b) {
    float eps = std::numeric_limits<float>::epsilon();
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), eps * 8);
}

bool Approximately(const Vec3& a, const Vec3& b) {
    return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

Quat EulerToQuat(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (!(length > 0)) return Quat(1, 0, 0, 0);
    const Vec3 z = forward / length;
    Vec3 x = glm::cross(up, z);
    // Looking along the up direction: any right angle to it serves; keep world x.
    if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, -1), z);
    if (glm::length(x) < 1e-6f) x = Vec3(1, 0, 0);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // -0.00001 wraps to 360 in single precision, and -0 stays -0 through fmod: both read as 0.
    if (wrapped >= 360.0f || wrapped == 0) wrapped = 0;
    return wrapped;
}

Vec3 QuatToEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so m[c][r].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float m12 = m[2][1];  // row 1, column 2: -sin(pitch)
    // cos(pitch), from the two other entries of the column: unlike asin near 1, it keeps its
    // precision close to straight up or down, so only a true gimbal lock takes the branch
    // below (a pitch of 89.9 degrees reads back as 89.9).
    float cosPitch = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    float pitch, yaw, roll;
    if (cosPitch > 1e-6f) {
        pitch = std::atan2(-m12, cosPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw turn about one axis; keep it all in yaw.
        pitch = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

float DeltaAngle(float current, float target) {
    float delta = target - current;
    delta -= std::floor(delta / 360.0f) * 360.0f;
    if (delta >= 360.0f) delta = 0;
    return delta > 180.0f ? delta - 360.0f : delta;
}

}  // namespace cv
