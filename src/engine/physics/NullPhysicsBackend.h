#pragma once
// The back end without simulation: bodies stay where their transforms put them, no trigger
// or contact is reported, and the queries walk the enabled colliders and test each shape
// (the sphere cast moves the sphere forward by its distance to the shape until it touches,
// which is exact for convex shapes and safe for triangle meshes). The physics layer's
// default, and the base of the tests' scripted back end.
#include "engine/physics/IPhysicsBackend.h"

namespace cv {

class NullPhysicsBackend : public IPhysicsBackend {
public:
    void Add(Collider&) override {}
    void Remove(Collider&) override {}
    void Add(Rigidbody&) override {}
    void Remove(Rigidbody&) override {}
    void Changed(Collider&) override {}
    void Changed(Rigidbody&) override {}
    void MotionChanged(Rigidbody&) override {}
    void LayerCollisionsChanged() override {}

    void PushKinematicPoses() override {}
    void Simulate(float) override {}
    void PullDynamicPoses() override {}
    void CollectTriggerStays(std::vector<TriggerPair>&) override {}
    void CollectCollisionEnters(std::vector<ContactPair>&, std::vector<ContactPoint>&) override {}

    void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits) override;
    void SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                       std::vector<RaycastHit>& hits) override;
    void OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& found) override;
    bool Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override;
};

}  // namespace cv
