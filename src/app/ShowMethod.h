#pragma once
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

// How a window is shown: modal with the dimming sprite, modal with an input blocker, plainly,
// closing every other window first, or closing the other windows of its id first.
enum class ShowMethod : int32_t { ModalVisualization = 0, ModalNoVisualization = 1, Simple = 2, CloseOthers = 3, SingleInstance = 4 };

// The overlay root of a window: the one that scales with the screen, or the one that keeps
// pixel size.
enum class RenderCamera : int32_t { Relative = 0, PixelPerfect = 1 };

}  // namespace cv

CV_ENUM_NAMES(cv::ShowMethod, ModalVisualization, ModalNoVisualization, Simple, CloseOthers, SingleInstance);
CV_ENUM_NAMES(cv::RenderCamera, Relative, PixelPerfect);
