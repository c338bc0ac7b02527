#pragma once
// The physics back end on Bullet (libbullet, single precision). A body is one Bullet rigid
// body whose compound shape holds the body's solid convex parts (boxes and convex meshes);
// triggers, triangle meshes and colliders without a body are collision objects of their
// own that follow their transforms. Layers are the collision groups; only pairs with a
// dynamic body collide, and triggers pair with anything but another static collider.
//
// It costs only what moves. The sync visits what changed since the last one: settings the
// components reported, and poses whose transforms told it they moved (ITransformObserver);
// a pose is pulled only from an awake dynamic body. Objects of their own and kinematic
// bodies rest asleep for Bullet, woken for one step when they move, so Bullet's narrow phase
// tests only the pairs of what moved or falls; each trigger's list and the touches that start
// collision enters are kept from the pairs it tested, and Bullet's broadphase pairs are
// dropped by each object's own partners when it leaves. Queries cast into the broadphase
// after that same sync. A step with nothing moving allocates nothing. Bullet's own code is
// built outside the engine's -ffp-contract=off, so its results may differ in the last bits
// between machines. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/physics/IPhysicsBackend.h"

namespace cv {

class BulletPhysicsBackend final : public IPhysicsBackend {
public:
    // What the sync did for one step (between the end of one step and the end of the next).
    struct SyncCounts {
        int32_t PosesPushed = 0;
        int32_t PosesPulled = 0;
        int32_t Rebuilt = 0;
        // Triggers whose lists the narrow phase tested anew.
        int32_t TriggerTests = 0;
    };

    BulletPhysicsBackend();
    ~BulletPhysicsBackend() override;
    BulletPhysicsBackend(const BulletPhysicsBackend&) = delete;
    BulletPhysicsBackend& operator=(const BulletPhysicsBackend&) = delete;

    const SyncCounts& LastStep() const;
    // Contact manifolds of solid objects with at least one point, as Bullet keeps them now.
    int32_t TouchingManifolds() const;
    // The pairs of objects whose boxes overlap, as Bullet's broadphase keeps them now.
    int32_t OverlappingPairs() const;

    void Add(Collider& collider) override;
    void Remove(Collider& collider) override;
    void Add(Rigidbody& body) override;
    void Remove(Rigidbody& body) override;
    void Changed(Collider& collider) override;
    void Changed(Rigidbody& body) override;
    void MotionChanged(Rigidbody& body) override;
    void LayerCollisionsChanged() override;

    void PushKinematicPoses() override;
    void Simulate(float dt) override;
    void PullDynamicPoses() override;
    void CollectTriggerStays(std::vector<TriggerPair>& stays) override;
    void CollectCollisionEnters(std::vector<ContactPair>& enters, std::vector<ContactPoint>& contacts) override;

    void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits) override;
    void SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                       std::vector<RaycastHit>& hits) override;
    void OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& found) override;
    bool Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override;

private:
    // Bullet's types stay out of this header: it is included beyond the physics layer.
    struct World;
    std::unique_ptr<World> _world;
};

}  // namespace cv
