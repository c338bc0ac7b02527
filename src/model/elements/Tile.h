#pragma once
#include "model/elements/Element.h"

namespace cv {

// A tile. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class Tile : public Element {};

}  // namespace cv
