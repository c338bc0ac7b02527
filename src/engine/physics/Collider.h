#pragma once
// The base of colliders: a shape on a scene object that the physics back end simulates and
// that ray casts, sphere casts and overlap tests find. A collider takes part while it is
// enabled on an object active in the hierarchy; its own object's layer is its collision
// group. A solid collider belongs to the nearest live Rigidbody on its object or above it
// (a compound body of all its solid parts); without one it is static. A trigger collider
// takes part in no collision: it lists what lies inside it, through ITriggerHandler.
// Every change of the shape, the trigger flag, the layer or the place in the hierarchy is
// passed to the back end at once; moves are read from the transform's change count.
#include "engine/scene/Bounds.h"
#include "engine/scene/Component.h"

namespace cv {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 Point{0, 0, 0};
    Vec3 Normal{0, 0, 0};
    float Distance = 0;
    const Collider* Hit = nullptr;

    // The transform of what was hit: the body's object for a part of a body, else the
    // collider's own; null without a collider.
    Transform* HitTransform() const;
};

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // The layer of the collider's object: its collision group.
    int32_t Layer() const;
    // The body this collider is a part of: the nearest active and enabled Rigidbody on its
    // object or its ancestors; null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // The world box around the shape.
    virtual Bounds WorldBounds() const = 0;
    // The nearest point where the ray enters the shape within maxDistance; a ray that
    // starts inside hits at its origin.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The point of the shape nearest to a world point: the point itself when it lies inside
    // a solid shape (a box or a convex mesh; a triangle mesh is only its surface).
    virtual Vec3 ClosestPoint(const Vec3& world) const = 0;
    // False while there is nothing to find (a mesh collider without a mesh).
    virtual bool HasShape() const { return true; }

protected:
    Collider() = default;
    // Tells the physics back end that the shape changed.
    void ShapeChanged();
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { ShapeChanged(); }
    void LayerChanged() override { ShapeChanged(); }

private:
    friend class Physics;
    bool _isTrigger = false;
    // The collider's place in the physics layer's list, while it takes part.
    size_t _physicsSlot = 0;
};

}  // namespace cv
