#pragma once
// The size of the screen in pixels, as the window back end reports it (0 while headless).
#include <cstdint>

namespace cv {

class Screen {
public:
    static int32_t Width();
    static int32_t Height();
    static void SetSize(int32_t width, int32_t height);
};

}  // namespace cv
