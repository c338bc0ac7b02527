#pragma once
// A tile on the table: dropped beside another tile it lines up with it, edge to edge or
// centred (never flush to an edge, as cards are).
#include "scene/elements/AligningElement.h"

namespace cv {

class SceneTile final : public AligningElement<GameElementType::Tiles, false> {};

}  // namespace cv
