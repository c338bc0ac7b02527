#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {
// Online play, or play on one device.
enum class PlayMode : int32_t { Online = 0, HotSeat = 10, Solo = 20 };
}  // namespace cv
CV_ENUM_NAMES(cv::PlayMode, Online, HotSeat, Solo);
