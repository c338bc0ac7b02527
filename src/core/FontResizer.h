#pragma once
// Scales the fonts of a phone screen to the screen's width.
#include <algorithm>
#include <cmath>

namespace cv {

struct FontResizer {
    float BaseResolutionX = 2048;
    float BaseResolutionY = 1536;
    float MinScale = 0.75f;
    float MaxScale = 1.2f;
    bool RecurseChildren = true;

    // Only the width counts.
    float Scale(int screenWidth) const { return std::clamp(screenWidth / BaseResolutionX, MinScale, MaxScale); }
    static int Resized(int fontSize, float scale) { return static_cast<int>(std::floor(scale * fontSize)); }
};

}  // namespace cv
