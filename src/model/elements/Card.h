#pragma once
#include "model/elements/Element.h"

namespace cv {

// A playing card. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class Card : public Element {};

}  // namespace cv
