#pragma once
// How a menu item is shown: by its text or by its icon.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

enum class MenuElementRepresentation : int32_t { Text = 0, Graphical = 1 };

}  // namespace cv

CV_ENUM_NAMES(cv::MenuElementRepresentation, Text, Graphical);
