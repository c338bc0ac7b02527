#pragma once
// An axis-aligned box in world space, by centre and half-size (extents).
#include "engine/scene/EngineMath.h"

namespace cv {

struct Bounds {
    Vec3 Center{0, 0, 0};
    Vec3 Extents{0, 0, 0};

    Bounds() = default;
    Bounds(const Vec3& center, const Vec3& size) : Center(center), Extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

    Vec3 Size() const { return Extents * 2.0f; }
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    bool Contains(const Vec3& point) const {
        Vec3 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
};

// A half-line from an origin along a unit direction.
struct Ray {
    Vec3 Origin{0, 0, 0};
    Vec3 Direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace cv
