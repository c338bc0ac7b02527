/*
 * Answers two separate questions about a hidden area: the listing filters the colliders held in
 * the inherited _colliders, while the pivot test ignores that list and queries physics afresh, so
 * the two can disagree.
 */
#include "scene/elements/HiddenAreaCollisionDetectorScript.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "model/elements/Element.h"
#include "scene/elements/SceneElement.h"

namespace cv {

std::vector<std::shared_ptr<SceneElement>> HiddenAreaCollisionDetectorScript::GetElementsInBounds() {
    std::vector<std::shared_ptr<SceneElement>> elements;
    for (const auto& collider : _colliders) {
        auto element = ElementOf(collider);
        if (!element) continue;
        const auto type = Element::GetElementType(element->DomainElement().get());
        if (type == GameElementType::GameTables || type == GameElementType::Boards) continue;
        // An element with two colliders in the list is added twice.
        elements.push_back(std::move(element));
    }
    return elements;
}

bool HiddenAreaCollisionDetectorScript::ContainsElement(const SceneElement& element) const {
    auto* object = GetGameObject();
    auto own = object ? object->GetComponent<Collider>() : nullptr;
    if (!own) return false;
    const auto found =
        Physics::OverlapSphere(element.CachedTransform().Position(), PivotRadius, Layers::MaskOf(Layers::Default));
    // Compares by identity, so touching another area's collider doesn't count; this detector's
    // collider must be on layer "Default" or the result is false.
    return std::find(found.begin(), found.end(), own.get()) != found.end();
}

}  // namespace cv
