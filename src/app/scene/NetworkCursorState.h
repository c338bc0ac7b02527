#pragma once
// The pictures of another player's pointer on the table.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

enum class NetworkCursorState : int32_t { Pointer = 0, Drag = 1, HandWithElements = 2 };

}  // namespace cv

CV_ENUM_NAMES(cv::NetworkCursorState, Pointer, Drag, HandWithElements);
