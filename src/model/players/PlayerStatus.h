#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// A player's presence in the room.
enum class PlayerStatus : uint8_t { Unknown = 0, Offline = 10, Online = 20 };

// A player's away-from-keyboard state.
enum class AfkStatus : uint8_t { Unknown = 0, Away = 10, Here = 20 };

}  // namespace cv

CV_ENUM_NAMES(cv::PlayerStatus, Unknown, Offline, Online);
CV_ENUM_NAMES(cv::AfkStatus, Unknown, Away, Here);
