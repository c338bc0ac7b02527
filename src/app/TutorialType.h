#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The tutorial's steps and windows; `None` hides every open tutorial window and
// `TutorialWindow` shows them again.
enum class TutorialType : int32_t {
    Uninitialized = 0,
    Welcome = 1,
    TakeSeat = 2,
    KickPlayer = 3,
    Tutorial1 = 4,
    Tutorial2 = 5,
    Tutorial3 = 6,
    Tutorial4 = 7,
    Tutorial5 = 8,
    Tutorial6 = 9,
    Tutorial7 = 10,
    Tutorial8 = 11,
    TutorialWindow = 12,
    None = 13,
};

}  // namespace cv

CV_ENUM_NAMES(cv::TutorialType, Uninitialized, Welcome, TakeSeat, KickPlayer, Tutorial1, Tutorial2, Tutorial3, Tutorial4,
              Tutorial5, Tutorial6, Tutorial7, Tutorial8, TutorialWindow, None);
