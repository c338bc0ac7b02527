#pragma once
// The trigger of a hidden area: it lists the elements lying in the area (not the table, not
// boards) without forgetting them when read, and tells whether an element's pivot lies inside
// the area's own collider.
#include "scene/elements/CollisionDetectorScript.h"

namespace cv {

class HiddenAreaCollisionDetectorScript final : public CollisionDetectorScript {
public:
    // The collected elements except tables and boards, repetitions kept; the list stays.
    std::vector<std::shared_ptr<SceneElement>> GetElementsInBounds() override;
    // Whether a sphere of radius PivotRadius at the element's world position, tested against
    // the colliders of layer "Default", touches this detector's collider.
    bool ContainsElement(const SceneElement& element) const override;

    static constexpr float PivotRadius = 0.01f;
};

}  // namespace cv
