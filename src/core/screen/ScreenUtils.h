#pragma once
// Camera and screen geometry: screen points cast onto one collider, signed angles, and the
// camera distance that frames a box.
#include "engine/scene/Bounds.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Camera;
class Collider;
class Transform;

class ScreenUtils {
public:
    // The camera's ray through the screen point against that one collider, up to 1,000,000
    // units: true and the hit point, or false and the zero vector.
    static bool GetWorldPointWithRaycast(const Camera& camera, const Collider& collider, const Vec2& screenPoint,
                                         Vec3& point);
    // The same, the hit point in the container's local space.
    static bool GetLocalPointWithRaycast(const Camera& camera, const Collider& collider, const Vec2& screenPoint,
                                         const Transform& container, Vec3& point);
    // The angle from a to b in degrees in [0, 360), counted positive when (a x b) points along n.
    static float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& n);
    static float FrustumHeightAtDistance(const Camera& camera, float distance);
    // How far the camera must be from the box to see all of it (fitted by width when the
    // screen is narrower than the box).
    static float GetDistanceToFrustrum(const Camera& camera, const Bounds& bounds);
    // Sets the camera's world y to that distance, keeping x and z.
    static void SetPositionByFrustrum(Camera& camera, const Bounds& bounds);
};

}  // namespace cv
