#pragma once
#include "model/elements/Element.h"

namespace cv {

// A game piece in the shape of a meeple. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class Meeple : public Element {};

}  // namespace cv
