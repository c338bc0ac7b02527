#pragma once
#include "model/elements/Element.h"

namespace cv {

// A flat token. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class Token : public Element {};

}  // namespace cv
