#pragma once
// The size of the screen in pixels, as the window back end reports it (0 while headless),
// its density, its full-screen mode and the resolutions the display offers, smallest first.
// A request for another size or mode goes to the window back end that is installed, which
// applies it to its window and reports what it got; without one it holds at once.
#include <cstdint>
#include <functional>
#include <vector>

namespace cv {

struct Resolution {
    int32_t Width = 0;
    int32_t Height = 0;
};

class Screen {
public:
    static int32_t Width();
    static int32_t Height();
    static void SetSize(int32_t width, int32_t height);
    static bool FullScreen();
    // The density in dots per inch as the display reports it (96 until it does).
    static float Dpi();
    static void SetDpi(float dpi);
    // Asks for a size and mode; the window back end applies it (headless: at once).
    static void SetResolution(int32_t width, int32_t height, bool fullScreen);
    // What applies the requests: the window back end while it is open; null: none.
    using ResolutionRequest = std::function<void(int32_t width, int32_t height, bool fullScreen)>;
    static void SetResolutionBackend(ResolutionRequest apply);
    // The mode the window back end reports after applying a request.
    static void SetFullScreen(bool fullScreen);
    static const std::vector<Resolution>& Resolutions();
    static void SetResolutions(std::vector<Resolution> resolutions);
};

}  // namespace cv
