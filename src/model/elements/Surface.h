#pragma once
#include "model/elements/FixedElement.h"

namespace cv {

// The ground surface under the table; it cannot be touched in play.
class Surface : public FixedElement {};

}  // namespace cv
