/*
 * Tests script the outcome here ahead of time, and the collect calls hand it over when a step's
 * results are gathered. Overlaps stay listed until changed, while contacts are handed over once
 * and then dropped. Simulate only notes the step length; the bodies move in PullDynamicPoses,
 * which therefore has to follow it. Both lists hold plain pointers, so Remove must run before a
 * collider dies.
 */
#include "engine/physics/ScriptedPhysicsBackend.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace cv {

ScriptedPhysicsBackend::ScriptedPhysicsBackend() : _previous(&Physics::Backend()) { Physics::SetBackend(this); }

ScriptedPhysicsBackend::~ScriptedPhysicsBackend() {
    // A back end installed after this one stays in place.
    if (&Physics::Backend() == this) Physics::SetBackend(_previous);
}

void ScriptedPhysicsBackend::SetInside(Collider& trigger, Collider& other, bool inside) {
    TriggerPair pair{&trigger, &other};
    // Erasing first keeps a pair in the list at most once, so repeated calls still give one stay.
    std::erase(_inside, pair);
    if (inside) _inside.push_back(pair);
}

void ScriptedPhysicsBackend::QueueCollision(Collider& a, Collider& b, std::vector<ContactPoint> points) {
    for (auto& point : points) {
        point.ThisCollider = &a;
        point.OtherCollider = &b;
    }
    _queued.push_back({&a, &b, std::move(points)});
}

void ScriptedPhysicsBackend::Remove(Collider& collider) {
    std::erase_if(_inside, [&](const TriggerPair& p) { return p.Trigger == &collider || p.Other == &collider; });
    std::erase_if(_queued, [&](const Queued& q) { return q.A == &collider || q.B == &collider; });
}

void ScriptedPhysicsBackend::Simulate(float dt) {
    _dt = dt;
    ++_steps;
}

void ScriptedPhysicsBackend::PullDynamicPoses() {
    for (Rigidbody* body : Physics::Bodies()) {
        if (body->IsKinematic() || body->IsSleeping()) continue;
        auto& t = body->GetTransform();
        Vec3 position = t.Position() + body->Velocity() * _dt;
        Quat rotation = t.Rotation();
        float speed = glm::length(body->AngularVelocity());
        // Multiplied from the left, the turn is about world axes: (0, 2, 0) over 0.5 s turns 1
        // radian about y. Zero speed has no axis to divide out.
        if (speed > 0) rotation = glm::angleAxis(speed * _dt, body->AngularVelocity() / speed) * rotation;
        t.SetPositionAndRotation(position, rotation);
    }
}

void ScriptedPhysicsBackend::CollectTriggerStays(std::vector<TriggerPair>& stays) {
    for (const auto& pair : _inside)
        if (pair.Trigger->IsActiveAndEnabled() && pair.Other->IsActiveAndEnabled()) stays.push_back(pair);
}

bool ScriptedPhysicsBackend::Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    ++_picks;
    return NullPhysicsBackend::Pick(ray, maxDistance, layerMask, hit);
}

void ScriptedPhysicsBackend::CollectCollisionEnters(std::vector<ContactPair>& enters, std::vector<ContactPoint>& contacts) {
    for (auto& queued : _queued) {
        // The start index is taken before the points are appended: with 3 contacts present and 2
        // queued, the pair holds 3 and 2.
        enters.push_back({queued.A, queued.B, static_cast<uint32_t>(contacts.size()),
                          static_cast<uint32_t>(queued.Points.size())});
        contacts.insert(contacts.end(), queued.Points.begin(), queued.Points.end());
    }
    _queued.clear();
}

}  // namespace cv
