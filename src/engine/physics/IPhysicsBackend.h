#pragma once
// What the physics layer asks of a back end: it is told of the colliders and bodies as they
// start and stop taking part and as their settings change, runs the stages of a physics step
// in the order Physics::Step gives, and answers the queries. A back end reads poses from
// the transforms and writes the poses of dynamic bodies back; Physics keeps the handler
// calls. Back ends: NullPhysicsBackend (no simulation, queries walk the colliders),
// ScriptedPhysicsBackend (the tests' fake) and BulletPhysicsBackend.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace cv {

class Rigidbody;

class IPhysicsBackend {
public:
    virtual ~IPhysicsBackend() = default;

    // A collider or body became active and enabled, or stopped being so (also when it is
    // destroyed: the back end must forget it at once).
    virtual void Add(Collider& collider) = 0;
    virtual void Remove(Collider& collider) = 0;
    virtual void Add(Rigidbody& body) = 0;
    virtual void Remove(Rigidbody& body) = 0;
    // The shape, the trigger flag, the layer or the place in the hierarchy changed.
    virtual void Changed(Collider& collider) = 0;
    // Kinematic flag, mass, drag, gravity, collision detection or constraints changed.
    virtual void Changed(Rigidbody& body) = 0;
    // The caller set the velocity or asked the body to sleep or wake.
    virtual void MotionChanged(Rigidbody& body) = 0;
    // Physics::IgnoreLayerCollision changed the collision matrix.
    virtual void LayerCollisionsChanged() = 0;

    // The stages of one physics step, in this order.
    virtual void PushKinematicPoses() = 0;
    virtual void Simulate(float dt) = 0;
    virtual void PullDynamicPoses() = 0;
    // Appends every trigger with a collider touching it now (a trigger may touch a trigger).
    virtual void CollectTriggerStays(std::vector<TriggerPair>& stays) = 0;
    // Appends the pairs that started touching in this step, their points into `contacts`.
    virtual void CollectCollisionEnters(std::vector<ContactPair>& enters, std::vector<ContactPoint>& contacts) = 0;

    // Queries against the poses of now, triggers included; each appends to its result.
    virtual void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits) = 0;
    // Distance is how far the sphere's centre travelled; Point lies on the collider.
    virtual void SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                               std::vector<RaycastHit>& hits) = 0;
    virtual void OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& found) = 0;
    // Picking: the nearest solid collider along the ray, triggers left out, as one query.
    virtual bool Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) = 0;

protected:
    // What the simulation made of a body's motion.
    static void SetSimulated(Rigidbody& body, const Vec3& velocity, const Vec3& angularVelocity, bool sleeping);
};

}  // namespace cv
