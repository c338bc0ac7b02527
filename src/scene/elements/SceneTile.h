#pragma once
// A tile on the table: dropped beside another tile it lines up with it, edge to edge or
// centred (never flush to an edge, as cards are); else it snaps to a magnetic grid.
#include "scene/elements/SceneElement.h"

namespace cv {

class SceneTile final : public SceneElement {
public:
    void Take(const Vec3& point, const Vec3& offset) override;
    void AlignOnFall() override;
};

}  // namespace cv
