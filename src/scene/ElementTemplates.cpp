/*
 * Fills the engine's template registry with the component kinds and object templates that the
 * table's elements and cursor are built from. A template lists its kinds only by name, and a kind
 * is either a plain component type or a function that also makes children or wires references.
 */
#include "scene/ElementTemplates.h"

#include "engine/render/WorldTextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "scene/elements/CounterWidget.h"
#include "scene/elements/PlaceholderView.h"
#include "scene/view/LocalCursor.h"
#include "scene/view/LocalCursorScript.h"
#include "scene/view/SceneView.h"
#include "scene/view/SelectionFrameView.h"

namespace cv {
namespace {
// The placeholder's plate and loading symbol are its own children.
void AddPlaceholder(GameObject& object, const ComponentTemplate&) {
    auto view = object.AddComponent<PlaceholderView>();
    auto background = GameObject::Create("background", &object);
    auto preloader = GameObject::Create("preloader", &object);
    // The view gets the transforms of the two children made just above, so it has no need to
    // search for them by name.
    view->SetBackground(&background->GetTransform());
    view->SetPreloader(&preloader->GetTransform());
}

// Puts all the kinds on one object, in the order given and with no further data for each:
// {"CounterWidget", "WorldTextLabel"} makes one object with two components.
ObjectTemplate Single(std::string name, std::vector<std::string> kinds) {
    ObjectTemplate t;
    t.Name = std::move(name);
    for (auto& kind : kinds) t.Components.push_back({std::move(kind), {}});
    return t;
}
}  // namespace

void ElementTemplates::Register() {
    // Each name is tested first, so a kind registered earlier under the same name stays in force.
    if (!Templates::HasKind("PlaceholderView")) Templates::RegisterKind("PlaceholderView", AddPlaceholder);
    if (!Templates::HasKind("CounterWidget")) Templates::RegisterKind<CounterWidget>("CounterWidget");
    if (!Templates::HasKind("WorldTextLabel")) Templates::RegisterKind<WorldTextLabel>("WorldTextLabel");
    if (!Templates::HasKind("LocalCursorScript")) Templates::RegisterKind<LocalCursorScript>("LocalCursorScript");
    if (!Templates::HasKind("SelectionFrameView")) Templates::RegisterKind<SelectionFrameView>("SelectionFrameView");
    // On the scene object; its elements and cursors go under its "elements-root" (or under it).
    if (!Templates::HasKind("SceneView"))
        Templates::RegisterKind("SceneView", [](GameObject& object, const ComponentTemplate&) {
            // Looked up once, when the kind is applied to the object; an "elements-root" made
            // later is not picked up here.
            auto root = object.Find("elements-root");
            object.AddComponent<SceneView>()->SetSceneRoot(root ? root.get() : &object);
        });

    if (!Templates::Has("scene/catalog/Placeholder"))
        Templates::Register("scene/catalog/Placeholder", Single("Placeholder", {"PlaceholderView"}));
    if (!Templates::Has("elements/CounterWidget"))
        Templates::Register("elements/CounterWidget", Single("CounterWidget", {"CounterWidget", "WorldTextLabel"}));
    if (!Templates::Has(LocalCursor::TemplatePath))
        Templates::Register(LocalCursor::TemplatePath, Single("LocalCursor", {"LocalCursorScript"}));
}

}  // namespace cv
