#pragma once
// A card on the table: dropped beside another card it lines up with it, edge to edge, flush
// with its edges or centred.
#include "scene/elements/AligningElement.h"

namespace cv {

class SceneCard final : public AligningElement<GameElementType::Cards, true> {};

}  // namespace cv
