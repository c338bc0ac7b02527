#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The help topics of the help dialog; the one value is the general help.
enum class HelpMode : int32_t { Defualt = 0 };

}  // namespace cv

CV_ENUM_NAMES(cv::HelpMode, Defualt);
