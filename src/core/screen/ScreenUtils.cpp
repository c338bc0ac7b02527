/*
 * Casts screen points onto a single collider and does the angle and field-of-view arithmetic for
 * framing a box. The local-space cast builds on the world-space one, and SetPositionByFrustrum
 * applies the distance that GetDistanceToFrustrum works out.
 */
#include "core/screen/ScreenUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace cv {
namespace {
// Degrees to radians as the table's framing was tuned with.
constexpr float DegToRad = 0.017453292f;
}  // namespace

bool ScreenUtils::GetWorldPointWithRaycast(const Camera& camera, const Collider& collider, const Vec2& screenPoint,
                                           Vec3& point) {
    RaycastHit hit;
    if (collider.IsActiveAndEnabled() && collider.Raycast(camera.ScreenPointToRay(screenPoint), 1000000.0f, hit)) {
        point = hit.Point;
        return true;
    }
    point = Vec3(0);
    return false;
}

bool ScreenUtils::GetLocalPointWithRaycast(const Camera& camera, const Collider& collider, const Vec2& screenPoint,
                                           const Transform& container, Vec3& point) {
    // On a miss the point stays the zero vector and is not converted to local space.
    if (!GetWorldPointWithRaycast(camera, collider, screenPoint, point)) return false;
    point = container.InverseTransformPoint(point);
    return true;
}

float ScreenUtils::SignedAngle(const Vec3& a, const Vec3& b, const Vec3& n) {
    float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    float angle = 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. A
    // zero-length vector skips the division and yields angle 0.
    if (lengths > 1e-15f) angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
    float sign = glm::dot(glm::cross(a, b), n) >= 0 ? 1.0f : -1.0f;
    // Adding 360 keeps the result from going negative: -90 becomes 270, and 0 becomes 360, which
    // fmod brings back to 0.
    return std::fmod(360 + sign * angle, 360.0f);
}

float ScreenUtils::FrustumHeightAtDistance(const Camera& camera, float distance) {
    return 2.0f * distance * std::tan(camera.FieldOfView() * 0.5f * DegToRad);
}

float ScreenUtils::GetDistanceToFrustrum(const Camera& camera, const Bounds& bounds) {
    float h = bounds.Extents.z;
    float w = bounds.Extents.x;
    float aspect = camera.Aspect();
    // Extents are half sizes. With w = 8, h = 3 and aspect 1.6, w / h is about 2.67, so the width
    // decides and h becomes 5.
    if (h > 0 && aspect < w / h) h = w / aspect;
    return h / std::tan(camera.FieldOfView() * 0.5f * DegToRad);
}

void ScreenUtils::SetPositionByFrustrum(Camera& camera, const Bounds& bounds) {
    Transform& t = camera.GetTransform();
    Vec3 p = t.Position();
    // The box's centre is not read, so the distance is measured from world y = 0.
    p.y = GetDistanceToFrustrum(camera, bounds);
    t.SetPosition(p);
}

}  // namespace cv
