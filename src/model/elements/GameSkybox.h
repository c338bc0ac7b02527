#pragma once
#include "model/elements/FixedElement.h"

namespace cv {

// The sky around the table; it cannot be touched in play.
class GameSkybox : public FixedElement {};

}  // namespace cv
