#pragma once
#include <string>

#include "platform/compose/Signal.h"

namespace cv {

// The player chose another language (its name, such as "Russian").
class LocalizationChangedSignal : public Signal<std::string> {};

}  // namespace cv
