#pragma once
// An element's switch between the meshes of its animation states (default, hover, drag, ...).
#include "model/elements/ElementAnimationState.h"

namespace cv {

class Transform;

class IElementAnimation {
public:
    virtual ~IElementAnimation() = default;
    // Binds the element's mesh and its selection copy (either may be null).
    virtual void InitAnimation(Transform* mesh, Transform* selectionMesh) = 0;
    virtual void SwitchState(ElementAnimationState state) = 0;
};

}  // namespace cv
