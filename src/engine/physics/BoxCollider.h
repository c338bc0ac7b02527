#pragma once
// A box collider: a box of `Size` around `Center`, both in the object's local space, turned
// and scaled with the object.
#include "engine/physics/Collider.h"

namespace cv {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;

    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    Vec3 _center{0, 0, 0};
    Vec3 _size{1, 1, 1};
};

}  // namespace cv
