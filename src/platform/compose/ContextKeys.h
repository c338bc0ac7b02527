#pragma once
// The names the composition kit binds of its own: the context's root view, under which the
// commands of the context build their objects.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {
enum class ContextKeys : int32_t { CONTEXT_VIEW = 0 };
}  // namespace cv
CV_ENUM_NAMES(cv::ContextKeys, CONTEXT_VIEW);
