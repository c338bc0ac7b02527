#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The picture of another player's cursor on the table.
enum class NetworkCursorState : int32_t { Pointer = 0, Drag = 1, HandWithElements = 2 };

}  // namespace cv

CV_ENUM_NAMES(cv::NetworkCursorState, Pointer, Drag, HandWithElements);
