#pragma once
#include "model/elements/Element.h"

namespace cv {

// A token that stands upright. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class VerticalToken : public Element {};

}  // namespace cv
