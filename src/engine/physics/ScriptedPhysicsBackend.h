#pragma once
// The tests' physics back end: the queries walk the colliders as the null back end does; a
// step moves each awake dynamic body by its velocity (no gravity, no contacts), and the
// triggers and contacts are what the test scripted. It installs itself while it lives, so
// state machines that hang on physics can be stepped by hand. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/physics/NullPhysicsBackend.h"

namespace cv {

class ScriptedPhysicsBackend final : public NullPhysicsBackend {
public:
    ScriptedPhysicsBackend();
    ~ScriptedPhysicsBackend() override;
    ScriptedPhysicsBackend(const ScriptedPhysicsBackend&) = delete;
    ScriptedPhysicsBackend& operator=(const ScriptedPhysicsBackend&) = delete;

    // Whether `other` lies inside `trigger` from the next step on, until told otherwise.
    void SetInside(Collider& trigger, Collider& other, bool inside = true);
    // A contact that starts at the next step; the points are seen from `a` (ThisCollider and
    // OtherCollider are filled in).
    void QueueCollision(Collider& a, Collider& b, std::vector<ContactPoint> points);
    int64_t Steps() const { return _steps; }
    // The picking queries asked of it so far.
    int64_t Picks() const { return _picks; }

    void Remove(Collider& collider) override;
    void Simulate(float dt) override;
    void PullDynamicPoses() override;
    void CollectTriggerStays(std::vector<TriggerPair>& stays) override;
    void CollectCollisionEnters(std::vector<ContactPair>& enters, std::vector<ContactPoint>& contacts) override;
    bool Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override;

private:
    struct Queued {
        Collider* A;
        Collider* B;
        std::vector<ContactPoint> Points;
    };
    IPhysicsBackend* _previous;
    std::vector<TriggerPair> _inside;
    std::vector<Queued> _queued;
    float _dt = 0;
    int64_t _steps = 0;
    int64_t _picks = 0;
};

}  // namespace cv
