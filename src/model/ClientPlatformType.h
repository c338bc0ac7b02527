/*
 * Gives each kind of client a fixed number and registers the enumerators' names alongside.
 */
#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {
enum class ClientPlatformType : int32_t { Undefined = 0, WebPlayer = 1, WebGl = 2, Standalone = 3, Android = 4, iOS = 5 };
}  // namespace cv
CV_ENUM_NAMES(cv::ClientPlatformType, Undefined, WebPlayer, WebGl, Standalone, Android, iOS);
