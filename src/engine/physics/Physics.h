#pragma once
// Queries over the colliders of the scene. Without a physics back end the queries walk the
// enabled colliders; the rigid-body back end will answer the same calls. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace cv {

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // The nearest hit of a collider on one of the layers of the mask; triggers count too.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, uint32_t layerMask = AllLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                              uint32_t layerMask = AllLayers);

private:
    friend class Collider;
    static std::vector<Collider*>& Enabled();
};

}  // namespace cv
