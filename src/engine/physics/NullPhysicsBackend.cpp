/*
 * Answers the scene queries by visiting each collider registered with Physics. OnLayers filters
 * first, then the collider's own Raycast or ClosestPoint does the geometry. The queries that fill
 * a list append in registration-list order and neither clear nor sort it; Physics does that around
 * them. Pick keeps a single nearest hit and is the one query that passes over triggers.
 */
#include "engine/physics/NullPhysicsBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

namespace cv {
namespace {
bool OnLayers(const Collider& collider, uint32_t layerMask) {
    // A collider without a shape is dropped here because its ClosestPoint may still return a
    // position, as MeshCollider's does, and would be found as a point.
    return (Layers::MaskOf(collider.Layer()) & layerMask) != 0 && collider.HasShape();
}

// How close counts as touching, for a sphere moved towards a shape.
float Tolerance(float travelled) { return 1e-4f + 1e-6f * travelled; }
}  // namespace

void NullPhysicsBackend::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits) {
    RaycastHit hit;
    for (Collider* collider : Physics::Colliders())
        if (OnLayers(*collider, layerMask) && collider->Raycast(ray, maxDistance, hit)) hits.push_back(hit);
}

void NullPhysicsBackend::SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                       std::vector<RaycastHit>& hits) {
    // Conservative advancement: the sphere can always move on by its gap to the shape.
    constexpr int MaxSteps = 64;
    for (Collider* collider : Physics::Colliders()) {
        if (!OnLayers(*collider, layerMask)) continue;
        float travelled = 0;
        for (int step = 0; step < MaxSteps && travelled <= maxDistance; ++step) {
            Vec3 centre = ray.GetPoint(travelled);
            Vec3 closest = collider->ClosestPoint(centre);
            // With a unit direction, a sphere of radius 1 facing a wall 10 away has a gap of 9,
            // moves 9, then finds a gap of 0 and reports distance 9.
            float gap = glm::length(centre - closest) - radius;
            // The tolerance grows with distance as float precision shrinks: at 100 units it is
            // 0.0002.
            if (gap <= Tolerance(travelled)) {
                Vec3 away = centre - closest;
                float length = glm::length(away);
                // When the centre lies on or in the shape there is no direction to normalise, so
                // the reversed ray stands in.
                hits.push_back({closest, length > 0 ? away / length : -ray.Direction, travelled, collider});
                break;
            }
            travelled += gap;
        }
    }
}

bool NullPhysicsBackend::Pick(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    bool found = false;
    RaycastHit candidate;
    for (Collider* collider : Physics::Colliders()) {
        if (collider->IsTrigger() || !OnLayers(*collider, layerMask)) continue;
        // found is tested first, so hit.Distance is not read before this loop has set it. On a tie
        // the earlier collider stays.
        if (collider->Raycast(ray, maxDistance, candidate) && (!found || candidate.Distance < hit.Distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

void NullPhysicsBackend::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& found) {
    for (Collider* collider : Physics::Colliders()) {
        if (!OnLayers(*collider, layerMask)) continue;
        Vec3 closest = collider->ClosestPoint(center);
        if (glm::length(center - closest) <= radius) found.push_back(collider);
    }
}

}  // namespace cv
