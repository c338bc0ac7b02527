#pragma once
// A display colour with byte channels.
#include <cstdint>

namespace cv {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

}  // namespace cv
