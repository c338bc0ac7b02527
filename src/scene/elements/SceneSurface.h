#pragma once
// The table surface as the table input picks it: its collider is what screen points are cast
// against to find the table under the pointer.
#include "engine/physics/Collider.h"
#include "engine/scene/Handle.h"
#include "scene/elements/SceneObject.h"

namespace cv {

class SceneSurface final : public SceneObject {
public:
    // Takes the object's collider and marks the object as the surface.
    void Init() override;
    // Null when missing or destroyed.
    cv::Collider* Collider() const { return _collider.Get(); }

private:
    Handle<cv::Collider> _collider;
};

}  // namespace cv
