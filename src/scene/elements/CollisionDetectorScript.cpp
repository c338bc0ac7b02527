/*
 * Collects the colliders that physics reports inside the trigger and turns them into scene
 * elements when asked. The list holds handles, not owners, so a collider that is destroyed after
 * it was reported is skipped on reading.
 */
#include "scene/elements/CollisionDetectorScript.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "scene/elements/SceneElement.h"

namespace cv {

void CollisionDetectorScript::Enable() {
    SetEnabled(true);
    SetColliderEnabled(true);
}

void CollisionDetectorScript::Disable() {
    SetEnabled(false);
    SetColliderEnabled(false);
}

void CollisionDetectorScript::SetColliderEnabled(bool enabled) {
    // Object and collider are both optional: without them only the script's own enabled flag
    // changes.
    if (auto* object = GetGameObject())
        if (auto collider = object->GetComponent<Collider>()) collider->SetEnabled(enabled);
}

std::shared_ptr<SceneElement> CollisionDetectorScript::ElementOf(const Handle<Collider>& collider) {
    auto live = collider.Lock();
    return live ? live->GetGameObject()->GetComponentInParent<SceneElement>(true) : nullptr;
}

std::vector<std::shared_ptr<SceneElement>> CollisionDetectorScript::GetElementsInBounds() {
    std::vector<std::shared_ptr<SceneElement>> elements;
    for (const auto& collider : _colliders)
        if (auto element = ElementOf(collider)) elements.push_back(std::move(element));
    _colliders.clear();
    return elements;
}

void CollisionDetectorScript::OnTriggerStay(Collider& other) {
    const Handle<Collider> handle(other);
    // While the script is not collecting nothing clears the list between steps, so this search is
    // what keeps a collider that stays inside to one entry.
    if (std::find(_colliders.begin(), _colliders.end(), handle) == _colliders.end()) _colliders.push_back(handle);
}

void CollisionDetectorScript::OnTriggerExit(Collider& other) { std::erase(_colliders, Handle<Collider>(other)); }

}  // namespace cv
