/*
 * Runs the long-press callbacks of an object when something on it can be hit and no other trigger
 * is current.
 */
#include "ui/framework/AdvancedEventTrigger.h"

#include "engine/overlay/Widget.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
// One active hit-target widget or one active collider is enough; an object with neither ignores
// long presses.
bool HasEnabledCollider(const GameObject& object) {
    for (const auto& widget : object.GetComponents<Widget>())
        if (widget->IsHitTarget() && widget->IsActiveAndEnabled()) return true;
    for (const auto& collider : object.GetComponents<Collider>())
        if (collider->IsActiveAndEnabled()) return true;
    return false;
}
}  // namespace

void AdvancedEventTrigger::OnLongPress() {
    GameObject* object = GetGameObject();
    if (!object || !HasEnabledCollider(*object) || Current()) return;
    AsCurrent([&] { onLongPress.Execute(); });
}

}  // namespace cv
