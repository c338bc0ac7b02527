#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {
// The client mode to run; the same numbers as the model modes.
enum class ClientMode : int32_t { Undefined = 0, Preview = 1, Setup = 2, Game = 3, Demo = 4, DemoGame = 5 };
}  // namespace cv
CV_ENUM_NAMES(cv::ClientMode, Undefined, Preview, Setup, Game, Demo, DemoGame);
