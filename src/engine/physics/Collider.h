#pragma once
// The base of colliders: a shape on a scene object that ray casts and overlap tests find.
// A collider takes part while it is enabled on an object active in the hierarchy; the
// object's layer is its collision group. The physics back end (rigid bodies, contacts)
// will read the same shapes.
#include "engine/scene/Bounds.h"
#include "engine/scene/Component.h"

namespace cv {

class Collider;

struct RaycastHit {
    Vec3 Point{0, 0, 0};
    Vec3 Normal{0, 0, 0};
    float Distance = 0;
    const Collider* Hit = nullptr;
};

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }

    // The world box around the shape.
    virtual Bounds WorldBounds() const = 0;
    // The nearest point where the ray enters the shape within maxDistance; a ray that
    // starts inside hits at its origin.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isTrigger = false;
};

}  // namespace cv
