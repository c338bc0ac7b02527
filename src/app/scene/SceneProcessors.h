#pragma once
// The names under which the table scene binds its event processors that the client modes
// subscribe, so the application layer reaches them as plain event processors (it names no
// scene type).
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

enum class SceneProcessors : int32_t { HiddenAreaHand = 0 };

}  // namespace cv

CV_ENUM_NAMES(cv::SceneProcessors, HiddenAreaHand);
