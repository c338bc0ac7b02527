#pragma once
// The kinds of menu item: one action, or a choice among sub-items (numbers, texts, colours)
// on the radial menu's outer ring.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

enum class MenuElementType : int32_t { Simple = 0, ComplexNumeric = 1, ComplexText = 2, ComplexColor = 3 };

}  // namespace cv

CV_ENUM_NAMES(cv::MenuElementType, Simple, ComplexNumeric, ComplexText, ComplexColor);
