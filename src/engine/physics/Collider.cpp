/*
 * Passes a collider's enabling, disabling and setting changes on to the physics layer, and finds
 * its body by searching up the scene hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace cv {

Transform* RaycastHit::HitTransform() const {
    if (!Hit) return nullptr;
    if (Rigidbody* body = Hit->AttachedRigidbody()) return &body->GetTransform();
    return &Hit->GetTransform();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

// Gives -1 while the collider has no object.
int32_t Collider::Layer() const {
    auto* owner = GetGameObject();
    return owner ? owner->Layer() : -1;
}

// Nothing is cached: each call walks the parents again, so the answer follows reparenting and
// bodies being switched on or off.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const GameObject* o = GetGameObject(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

// A collider that is not taking part reports nothing; OnEnable registers it later.
void Collider::ShapeChanged() {
    if (IsActiveAndEnabled()) Physics::Backend().Changed(*this);
}

void Collider::OnEnable() { Physics::Register(*this); }

void Collider::OnDisable() { Physics::Unregister(*this); }

}  // namespace cv
