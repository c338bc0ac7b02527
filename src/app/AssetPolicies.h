#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {
// How content and the versions file are obtained: from the delivery host, or shipped with
// the application (with or without the local versions file).
enum class AssetPolicies : int32_t { CDN = 0, Local = 1, LocalVersions = 2 };
}  // namespace cv
CV_ENUM_NAMES(cv::AssetPolicies, CDN, Local, LocalVersions);
