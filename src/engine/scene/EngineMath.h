#pragma once
// The numeric conventions of the engine, fixed here once because many values depend on them:
// a left-handed, y-up world (positive yaw turns +z towards +x; only the renderer flips z);
// Euler angles in degrees applied roll z, then pitch x, then yaw y (q = qy * qx * qz) and
// read back into [0, 360); single precision throughout.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Whether two floats are equal within rounding: relative for large values, a few epsilons
// near zero. The one comparison of floats on the engine side.
bool Approximately(float a, float b);
bool Approximately(const Vec3& a, const Vec3& b);

// The rotation of Euler angles in degrees (pitch x, yaw y, roll z).
Quat EulerToQuat(const Vec3& degrees);
// The Euler angles in degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& rotation);
// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);
// The rotation that turns +z onto `forward` with +y as near to `up` as it can be; none
// (identity) for a zero forward, and a forward along `up` keeps the up of the x axis.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// `value` held within [min, max]; with min above max it reads min below min and max
// otherwise, never undefined.
inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline float Clamp01(float value) { return Clamp(value, 0, 1); }
// The shortest turn in degrees from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
// From `a` towards `b` along the shorter arc by the factor t held within [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace cv
