/*
 * Finds the children named after the animation states once and then shows or hides them by state.
 * InitAnimation fills two arrays indexed by state, one for the mesh and one for its selection
 * copy, and SwitchState works on these alone, so it has no effect before binding. A child
 * destroyed later is passed over, as only handles are kept.
 */
#include "scene/elements/ElementStateSwitcher.h"

#include <string_view>

#include "engine/scene/GameObject.h"

namespace cv {
namespace {

// Searches direct children only and returns the first exact match.
std::shared_ptr<GameObject> ChildNamed(GameObject& parent, std::string_view name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name) return child;
    return nullptr;
}

}  // namespace

void ElementStateSwitcher::InitAnimation(Transform* mesh, Transform* selectionMesh) {
    // A null mesh does not count as a binding, so a later call can still bind.
    if (_isInitialized || !mesh) return;
    _isInitialized = true;
    _mesh = Handle<Transform>(*mesh);
    if (selectionMesh) _selectionMesh = Handle<Transform>(*selectionMesh);
    GameObject* selectionRoot = nullptr;
    if (selectionMesh && selectionMesh->GetGameObject()->ChildCount() > 0)
        selectionRoot = selectionMesh->GetGameObject()->GetChild(0).get();
    for (const auto& [state, name] : EnumNames<ElementAnimationState>::Entries) {
        const auto i = static_cast<size_t>(state);
        if (state == ElementAnimationState::Uninitialized || i >= StateCount) continue;
        auto child = ChildNamed(*mesh->GetGameObject(), name);
        if (!child) continue;
        child->SetActive(false);
        _meshStates[i] = Handle<Transform>(child->GetTransform());
        if (!selectionRoot) continue;
        if (auto copy = ChildNamed(*selectionRoot, name)) {
            copy->SetActive(false);
            _selectionStates[i] = Handle<Transform>(copy->GetTransform());
        }
    }
}

void ElementStateSwitcher::SwitchState(ElementAnimationState state) {
    if (state == ElementAnimationState::Uninitialized) return;
    SetStateActive(ElementAnimationState::Default, false);
    SetStateActive(ElementAnimationState::Hover, false);
    // Shown last, so a switch to Default or Hover shows again what was just hidden.
    SetStateActive(state, true);
}

void ElementStateSwitcher::SetStateActive(ElementAnimationState state, bool active) {
    const auto index = static_cast<size_t>(state);
    if (index == 0 || index >= StateCount) return;
    auto mesh = _meshStates[index].Lock();
    // Without a mesh child for the state its selection copy is left alone too.
    if (!mesh) return;
    mesh->GetGameObject()->SetActive(active);
    if (auto copy = _selectionStates[index].Lock()) copy->GetGameObject()->SetActive(active);
}

}  // namespace cv
