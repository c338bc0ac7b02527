#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <exception>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace cv {
namespace {
struct State {
    NullPhysicsBackend walk;
    IPhysicsBackend* backend = &walk;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::array<uint32_t, Layers::Count> masks;
    // Kept across steps so that a step without news allocates nothing.
    std::vector<TriggerPair> stays, previousStays, exits;
    std::vector<uint8_t> isNew;
    std::vector<ContactPair> enters;
    std::vector<ContactPoint> contacts, mirrored;
    std::vector<RaycastHit> hits;
    std::vector<Collider*> found;
    // Colliders that left since the last delivery: the pairs of the previous stays that name
    // them go before the next one (an address may be taken again by a new collider).
    std::vector<const Collider*> removed;
    bool delivering = false;

    State() { masks.fill(Physics::AllLayers); }
};

State& S() {
    // Never destroyed, like the frame loop it hooks into: components that outlive static
    // destruction still unregister safely.
    static State* state = [] {
        auto* s = new State();
        Runtime::Instance().Add(FrameSlot::Physics, [](float dt) { Physics::Step(dt); });
        return s;
    }();
    return *state;
}

template <class F>
void RunStage(const char* stage, F&& run) {
    try {
        run();
    } catch (const std::exception& error) {
        Log::Error(Format("Physics {0} failed", stage), error);
    }
}

// Calls `call` on every live handler of type H on the collider's object, then on its body's
// object when that is another one. Each call is guarded. Both sides are held while it runs,
// and it stops once a handler destroyed or disabled either of them.
template <class H, class F>
void Deliver(Collider& side, Collider& other, const char* what, F&& call) {
    std::shared_ptr<Component> keepSide = side.shared_from_this();
    std::shared_ptr<Component> keepOther = other.shared_from_this();
    auto live = [&] { return side.IsActiveAndEnabled() && other.IsActiveAndEnabled(); };
    auto deliverTo = [&](GameObject* object) {
        if (!object) return;
        const auto& components = object->Components();
        for (size_t i = 0; i < components.size() && live(); ++i) {
            // Held: the handler may destroy itself or its object.
            std::shared_ptr<Component> component = components[i];
            auto* handler = dynamic_cast<H*>(component.get());
            if (!handler || !component->IsActiveAndEnabled()) continue;
            try {
                call(*handler);
            } catch (const std::exception& error) {
                Log::Error(Format("{0} of '{1}' failed", what, object->Name()), error);
            }
        }
    };
    GameObject* own = side.GetGameObject();
    // Held too: a handler may destroy the object (the collider then reads as not live).
    std::shared_ptr<GameObject> keepOwn = own ? own->shared_from_this() : nullptr;
    deliverTo(own);
    if (!live()) return;
    Rigidbody* body = side.AttachedRigidbody();
    if (body && body->GetGameObject() != own) deliverTo(body->GetGameObject());
}

void DeliverTriggers(State& s) {
    auto& now = s.stays;
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    auto& before = s.previousStays;
    if (!s.removed.empty()) {
        std::sort(s.removed.begin(), s.removed.end());
        auto gone = [&](const Collider* c) { return std::binary_search(s.removed.begin(), s.removed.end(), c); };
        // Keeps the order: the list stays sorted.
        std::erase_if(before, [&](const TriggerPair& p) { return !p.Trigger || !p.Other || gone(p.Trigger) || gone(p.Other); });
        s.removed.clear();
    }
    // Both lists are sorted: one merge tells what came in and what left, before any handler
    // runs (a handler may remove colliders, whose entries then turn null and are skipped).
    s.exits.clear();
    s.isNew.assign(now.size(), 1);
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i] < now[j]) s.exits.push_back(before[i++]);
        else if (now[j] < before[i]) ++j;
        else {
            s.isNew[j++] = 0;
            ++i;
        }
    }
    while (i < before.size()) s.exits.push_back(before[i++]);

    auto live = [](const TriggerPair& p) { return p.Trigger && p.Other; };
    // Each side of a pair hears of the other, the trigger first; false once a handler removed
    // a side (its entry then reads null).
    auto tell = [&](const TriggerPair& entry, const char* what, void (ITriggerHandler::*hook)(Collider&)) {
        TriggerPair pair = entry;
        Deliver<ITriggerHandler>(*pair.Trigger, *pair.Other, what, [&](ITriggerHandler& h) { (h.*hook)(*pair.Other); });
        if (!live(entry)) return false;
        Deliver<ITriggerHandler>(*pair.Other, *pair.Trigger, what, [&](ITriggerHandler& h) { (h.*hook)(*pair.Trigger); });
        return live(entry);
    };
    for (const auto& exit : s.exits)
        if (live(exit)) tell(exit, "OnTriggerExit", &ITriggerHandler::OnTriggerExit);
    for (size_t k = 0; k < now.size(); ++k) {
        if (!live(now[k])) continue;
        if (s.isNew[k] && !tell(now[k], "OnTriggerEnter", &ITriggerHandler::OnTriggerEnter)) continue;
        tell(now[k], "OnTriggerStay", &ITriggerHandler::OnTriggerStay);
    }
    std::swap(s.stays, s.previousStays);
    s.stays.clear();
}

void DeliverCollisions(State& s) {
    for (size_t i = 0; i < s.enters.size(); ++i) {
        ContactPair pair = s.enters[i];
        if (!pair.A || !pair.B) continue;
        std::span<const ContactPoint> fromA(s.contacts.data() + pair.FirstContact, pair.ContactCount);
        Collision forA{pair.B, pair.B->AttachedRigidbody(), fromA};
        Deliver<ICollisionHandler>(*pair.A, *pair.B, "OnCollisionEnter",
                                   [&](ICollisionHandler& h) { h.OnCollisionEnter(forA); });
        pair = s.enters[i];
        if (!pair.A || !pair.B) continue;
        s.mirrored.clear();
        for (const auto& point : fromA)
            s.mirrored.push_back({point.Point, -point.Normal, point.Separation, point.OtherCollider, point.ThisCollider});
        Collision forB{pair.A, pair.A->AttachedRigidbody(), s.mirrored};
        Deliver<ICollisionHandler>(*pair.B, *pair.A, "OnCollisionEnter",
                                   [&](ICollisionHandler& h) { h.OnCollisionEnter(forB); });
    }
    s.enters.clear();
    s.contacts.clear();
}

void Forget(State& s, const Collider* collider) {
    if (!s.delivering) {
        // Between steps only the previous stays hold colliders; they are purged at once
        // before the next delivery, so a clear costs the same per collider at any size.
        s.removed.push_back(collider);
        return;
    }
    // A handler removed it while the lists are being delivered: its entries read null at once.
    for (auto* list : {&s.stays, &s.previousStays, &s.exits})
        for (auto& pair : *list)
            if (pair.Trigger == collider || pair.Other == collider) pair = {};
    for (auto& pair : s.enters)
        if (pair.A == collider || pair.B == collider) pair = {};
    for (auto& point : s.contacts) {
        if (point.ThisCollider == collider) point.ThisCollider = nullptr;
        if (point.OtherCollider == collider) point.OtherCollider = nullptr;
    }
}

bool ValidLayer(int32_t layer) { return layer >= 0 && layer < Layers::Count; }
}  // namespace

void Physics::SetBackend(IPhysicsBackend* backend) {
    auto& s = S();
    IPhysicsBackend* next = backend ? backend : &s.walk;
    if (next == s.backend) return;
    for (auto* collider : s.colliders) s.backend->Remove(*collider);
    for (auto* body : s.bodies) s.backend->Remove(*body);
    s.backend = next;
    // What was inside a trigger under the old back end is not known to the new one.
    s.previousStays.clear();
    s.removed.clear();
    for (auto* body : s.bodies) s.backend->Add(*body);
    for (auto* collider : s.colliders) s.backend->Add(*collider);
}

IPhysicsBackend& Physics::Backend() { return *S().backend; }

void Physics::Step(float dt) {
    auto& s = S();
    if (s.delivering) return;
    IPhysicsBackend& backend = *s.backend;
    RunStage("push", [&] { backend.PushKinematicPoses(); });
    RunStage("simulation", [&] { backend.Simulate(dt); });
    RunStage("pull", [&] { backend.PullDynamicPoses(); });
    s.delivering = true;
    RunStage("trigger stays", [&] {
        s.stays.clear();
        backend.CollectTriggerStays(s.stays);
        DeliverTriggers(s);
    });
    RunStage("collision enters", [&] {
        s.enters.clear();
        s.contacts.clear();
        backend.CollectCollisionEnters(s.enters, s.contacts);
        DeliverCollisions(s);
    });
    s.delivering = false;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto& s = S();
    s.hits.clear();
    s.backend->RaycastAll(ray, maxDistance, layerMask, s.hits);
    auto nearest = std::min_element(s.hits.begin(), s.hits.end(),
                                    [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    hit = nearest == s.hits.end() ? RaycastHit{} : *nearest;
    return nearest != s.hits.end();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    S().backend->RaycastAll(ray, maxDistance, layerMask, hits);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    return hits;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto& s = S();
    s.hits.clear();
    s.backend->SphereCastAll(ray, radius, maxDistance, layerMask, s.hits);
    auto nearest = std::min_element(s.hits.begin(), s.hits.end(),
                                    [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    hit = nearest == s.hits.end() ? RaycastHit{} : *nearest;
    return nearest != s.hits.end();
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    S().backend->SphereCastAll(ray, radius, maxDistance, layerMask, hits);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    return hits;
}

bool Physics::Pick(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    hit = {};
    return S().backend->Pick(ray, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask) {
    std::vector<Collider*> found;
    S().backend->OverlapSphere(center, radius, layerMask, found);
    return found;
}

void Physics::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b) || GetIgnoreLayerCollision(a, b) == ignore) return;
    auto& masks = S().masks;
    if (ignore) {
        masks[a] &= ~Layers::MaskOf(b);
        masks[b] &= ~Layers::MaskOf(a);
    } else {
        masks[a] |= Layers::MaskOf(b);
        masks[b] |= Layers::MaskOf(a);
    }
    S().backend->LayerCollisionsChanged();
}

bool Physics::GetIgnoreLayerCollision(int32_t a, int32_t b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (S().masks[a] & Layers::MaskOf(b)) == 0;
}

uint32_t Physics::CollisionMask(int32_t layer) { return ValidLayer(layer) ? S().masks[layer] : 0; }

std::span<Collider* const> Physics::Colliders() { return S().colliders; }
std::span<Rigidbody* const> Physics::Bodies() { return S().bodies; }

namespace {
// Lists of what takes part, each item keeping its place: leaving moves the last one into it.
template <class T>
void Enlist(std::vector<T*>& list, T& item, size_t& slot) {
    slot = list.size();
    list.push_back(&item);
}
template <class T>
void Delist(std::vector<T*>& list, T& item, size_t slot, size_t T::*slotOf) {
    if (slot >= list.size() || list[slot] != &item) return;
    list[slot] = list.back();
    list[slot]->*slotOf = slot;
    list.pop_back();
}
}  // namespace

void Physics::Register(Collider& collider) {
    auto& s = S();
    Enlist(s.colliders, collider, collider._physicsSlot);
    s.backend->Add(collider);
}

void Physics::Unregister(Collider& collider) {
    auto& s = S();
    s.backend->Remove(collider);
    Delist(s.colliders, collider, collider._physicsSlot, &Collider::_physicsSlot);
    Forget(s, &collider);
}

void Physics::Register(Rigidbody& body) {
    auto& s = S();
    Enlist(s.bodies, body, body._physicsSlot);
    s.backend->Add(body);
}

void Physics::Unregister(Rigidbody& body) {
    auto& s = S();
    s.backend->Remove(body);
    Delist(s.bodies, body, body._physicsSlot, &Rigidbody::_physicsSlot);
}

}  // namespace cv
