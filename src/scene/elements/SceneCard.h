#pragma once
// A card on the table: while dragged its trigger notes what lies under it, and when dropped
// beside another card it lines up with it (else it snaps to a magnetic grid).
#include "scene/elements/SceneElement.h"

namespace cv {

class SceneCard final : public SceneElement {
public:
    void Take(const Vec3& point, const Vec3& offset) override;
    void AlignOnFall() override;
};

}  // namespace cv
