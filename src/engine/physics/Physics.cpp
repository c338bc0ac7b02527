#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace cv {

std::vector<Collider*>& Physics::Enabled() {
    static std::vector<Collider*> colliders;
    return colliders;
}

void Collider::OnEnable() { Physics::Enabled().push_back(this); }

void Collider::OnDisable() {
    auto& colliders = Physics::Enabled();
    colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

namespace {
bool OnLayer(const Collider& collider, uint32_t layerMask) {
    int32_t layer = collider.GetGameObject()->Layer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    bool found = false;
    RaycastHit candidate;
    for (Collider* collider : Enabled()) {
        if (!OnLayer(*collider, layerMask) || !collider->Raycast(ray, maxDistance, candidate)) continue;
        if (!found || candidate.Distance < hit.Distance) hit = candidate;
        found = true;
    }
    if (!found) hit = RaycastHit{};
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    RaycastHit candidate;
    for (Collider* collider : Enabled())
        if (OnLayer(*collider, layerMask) && collider->Raycast(ray, maxDistance, candidate)) hits.push_back(candidate);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    return hits;
}

}  // namespace cv
