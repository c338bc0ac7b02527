/*
 * Collecting begins in Take because Align, called on the drop, reads what was collected; edge
 * snapping is switched on for cards.
 */
#include "scene/elements/SceneCard.h"

#include "scene/elements/NeighbourAlignment.h"

namespace cv {

void SceneCard::Take(const Vec3& point, const Vec3& offset) {
    NeighbourAlignment::StartCollecting(*this);
    SceneElement::Take(point, offset);
}

void SceneCard::AlignOnFall() {
    if (!NeighbourAlignment::Align(*this, GameElementType::Cards, true)) SceneElement::AlignOnFall();
}

}  // namespace cv
