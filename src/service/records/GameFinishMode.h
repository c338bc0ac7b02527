#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// How a party of a setup ends.
enum class GameFinishMode : int32_t { None = 0, VictoryPoints = 10, VictoryAndDefeat = 20, Cooperative = 30 };

}  // namespace cv

CV_ENUM_NAMES(cv::GameFinishMode, None, VictoryPoints, VictoryAndDefeat, Cooperative);
