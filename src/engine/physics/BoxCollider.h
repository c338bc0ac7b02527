#pragma once
// A box collider: a box of `Size` around `Center`, both in the object's local space, turned
// and scaled with the object.
#include "engine/physics/Collider.h"

namespace cv {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;

    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);
    // Takes every setting of another box: centre, size, trigger flag and enabled state.
    void CopyFrom(const BoxCollider& source);

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vec3 ClosestPoint(const Vec3& world) const override;

private:
    Vec3 _center{0, 0, 0};
    Vec3 _size{1, 1, 1};
};

}  // namespace cv
