#pragma once
#include "model/elements/Element.h"

namespace cv {

// A game piece of the service's library or a custom one. It adds nothing to Element; the scene, the menus and the hand tell the kind
// by its class.
class GamePiece : public Element {};

}  // namespace cv
