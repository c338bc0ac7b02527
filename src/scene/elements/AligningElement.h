#pragma once
// The kinds that line up with a neighbour of their own kind when dropped (cards and tiles):
// while dragged, their trigger notes what lies under them; dropped, they line up with the
// nearest such neighbour, else they snap to a magnetic grid.
#include "scene/elements/NeighbourAlignment.h"
#include "scene/elements/SceneElement.h"

namespace cv {

template <GameElementType Kind, bool EdgeSnap>
class AligningElement : public SceneElement {
public:
    void Take(const Vec3& point, const Vec3& offset) override {
        NeighbourAlignment::StartCollecting(*this);
        SceneElement::Take(point, offset);
    }
    void AlignOnFall() override {
        if (!NeighbourAlignment::Align(*this, Kind, EdgeSnap)) SceneElement::AlignOnFall();
    }
};

}  // namespace cv
