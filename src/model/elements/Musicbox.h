#pragma once
#include "model/elements/Element.h"

namespace cv {

// An element that plays music. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class Musicbox : public Element {};

}  // namespace cv
