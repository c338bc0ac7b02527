#pragma once
// The physics layer: the back end that simulates the scene's bodies and answers the queries,
// the physics step, the collision matrix of the layers and the queries themselves. Without a
// back end of its own it uses NullPhysicsBackend, which simulates nothing and walks the
// enabled colliders for the queries. Every query but Pick finds triggers too. Main thread only.
//
// One physics step (Step, run by the frame loop on each fixed step), in this order, each
// stage guarded (a failure is logged and the next stage runs):
//   1. push the poses of kinematic bodies and static colliders that moved since the last step;
//   2. simulate the step;  3. pull the poses of the dynamic bodies that moved;
//   4. rebuild the trigger-stay lists and call the trigger handlers (exit, enter, stay);
//   5. call the collision-enter handlers of the pairs that started touching.
// A step with nothing moving and no trigger or contact change allocates nothing. Taking part
// and leaving cost the same at any table size: each collider and body knows its place in the
// lists, and what a leaving collider was inside is forgotten at the next step's delivery.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace cv {

class IPhysicsBackend;
class Rigidbody;

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // Hands everything that takes part over to the back end (null: the collider walk); not
    // owned. The previous back end forgets all of it first.
    static void SetBackend(IPhysicsBackend* backend);
    static IPhysicsBackend& Backend();

    // One physics step of `dt` seconds.
    static void Step(float dt);

    // The nearest hit of a collider on one of the layers of the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, uint32_t layerMask = AllLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                              uint32_t layerMask = AllLayers);
    // A sphere of `radius` moved along the ray: the colliders it touches on the way, nearest
    // first; Distance is how far its centre went, Point lies on the collider. A collider the
    // sphere overlaps at the start is hit at distance 0.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = 1e30f,
                           uint32_t layerMask = AllLayers);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = 1e30f,
                                                 uint32_t layerMask = AllLayers);
    // What the pointer picks: the nearest solid collider along the ray (triggers never take
    // a tap), one query of the back end.
    static bool Pick(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, uint32_t layerMask = AllLayers);
    // The colliders that touch or contain the sphere.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = AllLayers);

    // Layers as collision groups: by default every layer collides with every other.
    static void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t a, int32_t b);
    // The layers that collide with `layer`.
    static uint32_t CollisionMask(int32_t layer);

    // What takes part now, for the back ends: enabled colliders and bodies on active objects,
    // in no particular order.
    static std::span<Collider* const> Colliders();
    static std::span<Rigidbody* const> Bodies();

private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);
};

}  // namespace cv
