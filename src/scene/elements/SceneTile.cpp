/*
 * Starts collecting neighbours when a tile is taken; when it falls, the magnetic grid is tried
 * only if neighbour alignment fails.
 */
#include "scene/elements/SceneTile.h"

#include "scene/elements/NeighbourAlignment.h"

namespace cv {

void SceneTile::Take(const Vec3& point, const Vec3& offset) {
    NeighbourAlignment::StartCollecting(*this);
    SceneElement::Take(point, offset);
}

void SceneTile::AlignOnFall() {
    if (!NeighbourAlignment::Align(*this, GameElementType::Tiles, false)) SceneElement::AlignOnFall();
}

}  // namespace cv
