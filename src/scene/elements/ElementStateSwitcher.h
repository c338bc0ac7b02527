#pragma once
// Shows the children of an element's mesh that belong to its animation state: a child of the
// mesh named after a state ("Default", "Hover", "Drag", "Release", "AreaRelease", "AreaTake")
// and its namesake under the selection copy's first child are that state's. At binding every
// such child is hidden; a switch hides Default and Hover and shows the new state's, so the
// children of other states keep what they showed (a Release after a Drag shows both).
#include <array>
#include <cstddef>

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "scene/elements/IElementAnimation.h"

namespace cv {

class ElementStateSwitcher final : public IElementAnimation {
public:
    // Only the first binding to a mesh counts.
    void InitAnimation(Transform* mesh, Transform* selectionMesh) override;
    void SwitchState(ElementAnimationState state) override;
    void SetStateActive(ElementAnimationState state, bool active);

private:
    static constexpr size_t StateCount = static_cast<size_t>(ElementAnimationState::AreaTake) + 1;

    Handle<Transform> _mesh;
    Handle<Transform> _selectionMesh;
    std::array<Handle<Transform>, StateCount> _meshStates;
    std::array<Handle<Transform>, StateCount> _selectionStates;
    bool _isInitialized = false;
};

}  // namespace cv
