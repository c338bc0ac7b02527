#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// The animation an element shows in the scene, shared with the other players.
enum class ElementAnimationState : int32_t {
    Uninitialized = 0, Default = 1, Hover = 2, Drag = 3, Release = 4, AreaRelease = 5, AreaTake = 6
};

}  // namespace cv

CV_ENUM_NAMES(cv::ElementAnimationState, Uninitialized, Default, Hover, Drag, Release, AreaRelease, AreaTake);
