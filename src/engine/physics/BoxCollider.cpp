/*
 * Answers closest-point, bounds and ray queries for a box from its local centre and size and the
 * object's current matrix, so a moved object needs no update here. Changes to the shape go through
 * the setters, which report them through ShapeChanged. The ray test works in local space, where
 * the box is aligned with the axes, while the other two queries work with world vectors.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

void BoxCollider::SetCenter(const Vec3& center) {
    // Setting an equal value skips the notification and whatever work it causes.
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

// Goes through the setters so that each changed setting is reported as if set by hand.
void BoxCollider::CopyFrom(const BoxCollider& source) {
    SetCenter(source._center);
    SetSize(source._size);
    SetIsTrigger(source.IsTrigger());
    SetEnabled(source.Enabled());
}

Vec3 BoxCollider::ClosestPoint(const Vec3& world) const {
    // In the box's own axes, scaled but not sheared: clamp the offset from the centre to the
    // half-size on each axis.
    const Mat4& toWorld = GetTransform().LocalToWorld();
    Vec3 center = Vec3(toWorld * glm::vec4(_center, 1));
    Vec3 offset = world - center;
    Vec3 closest = center;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 column = Vec3(toWorld[axis]);
        float length = glm::length(column);
        // An axis scaled to zero has no direction to divide by; the result stays at the centre
        // along it.
        if (length <= 0) continue;
        Vec3 unit = column / length;
        // The local half-size times the axis scale is the world half-size: size 2 at scale 3 gives
        // 3. The absolute value keeps the clamp limits in order for a negative size.
        float half = std::fabs(_size[axis]) * 0.5f * length;
        closest += unit * std::clamp(glm::dot(offset, unit), -half, half);
    }
    return closest;
}

Bounds BoxCollider::WorldBounds() const {
    const Mat4& toWorld = GetTransform().LocalToWorld();
    Vec3 half = _size * 0.5f;
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs: i = 5 is +x, -y, +z. All eight corners are
        // needed because a turned box can have its extremes at any of them.
        Vec3 corner = _center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        Vec3 world = Vec3(toWorld * glm::vec4(corner, 1));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return Bounds::FromMinMax(lo, hi);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // The slab test in the box's own space; the world distance along the unit ray direction
    // is the same parameter, because the local direction is not normalised.
    Mat4 toWorld = GetTransform().LocalToWorld();
    Mat4 toLocal = glm::inverse(toWorld);
    Vec3 origin = Vec3(toLocal * glm::vec4(ray.Origin, 1)) - _center;
    Vec3 direction = Vec3(toLocal * glm::vec4(ray.Direction, 0));
    Vec3 half = _size * 0.5f;
    // Starting at 0 ignores faces behind the ray's origin. For a unit box at the origin and a ray
    // from x = -3 along +x, the x slab gives 2.5 and 3.5, so the hit is at 2.5 with normal -x.
    float tMin = 0, tMax = maxDistance;
    int axisHit = -1;
    float sign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its faces: it misses when it starts outside,
        // and otherwise the axis sets no limit.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return false;
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        // The ray enters by the low face, whose normal is negative, unless it runs down the axis;
        // then the swap makes the high face the entry.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axisHit = axis;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        // The latest entry lies past the earliest exit or the maximum distance, so there is no
        // hit, and the caller's hit is left untouched.
        if (tMin > tMax) return false;
    }
    Vec3 localNormal(0);
    if (axisHit >= 0) localNormal[axisHit] = sign;
    hit.Distance = tMin;
    hit.Point = ray.GetPoint(tMin);
    // Normals need the inverse transpose to stay perpendicular to a face under uneven scale. A ray
    // that starts inside entered no face, so it hits at distance 0 with the normal facing back
    // along the ray.
    hit.Normal = axisHit >= 0 ? glm::normalize(Vec3(glm::transpose(toLocal) * glm::vec4(localNormal, 0))) : -ray.Direction;
    hit.Hit = this;
    return true;
}

}  // namespace cv
