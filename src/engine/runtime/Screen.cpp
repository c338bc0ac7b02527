/*
 * Holds the screen's size, mode, density and offered resolutions in one process-wide set of
 * values, read and written through static methods. Setters store what they are given unchecked,
 * and a request for another resolution is either handed to the installed back end or stored
 * directly.
 */
#include "engine/runtime/Screen.h"

#include <utility>

namespace cv {
namespace {
int32_t g_width = 0;
int32_t g_height = 0;
bool g_fullScreen = false;
float g_dpi = 96;
// Built on first use, so a call made during another file's static initialisation still finds it.
Screen::ResolutionRequest& Backend() {
    static Screen::ResolutionRequest apply;
    return apply;
}
std::vector<Resolution>& Offered() {
    static std::vector<Resolution> resolutions;
    return resolutions;
}
}  // namespace

int32_t Screen::Width() { return g_width; }
int32_t Screen::Height() { return g_height; }
void Screen::SetSize(int32_t width, int32_t height) {
    g_width = width;
    g_height = height;
}
bool Screen::FullScreen() { return g_fullScreen; }
float Screen::Dpi() { return g_dpi; }
void Screen::SetDpi(float dpi) { g_dpi = dpi; }
void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
    if (Backend()) {
        // A copy: the back end may replace itself while it applies the request.
        auto apply = Backend();
        // Nothing is stored on this path: the getters keep their old values until SetSize and
        // SetFullScreen are called.
        apply(width, height, fullScreen);
        return;
    }
    SetSize(width, height);
    g_fullScreen = fullScreen;
}
void Screen::SetResolutionBackend(ResolutionRequest apply) { Backend() = std::move(apply); }
void Screen::SetFullScreen(bool fullScreen) { g_fullScreen = fullScreen; }
const std::vector<Resolution>& Screen::Resolutions() { return Offered(); }
void Screen::SetResolutions(std::vector<Resolution> resolutions) { Offered() = std::move(resolutions); }

}  // namespace cv
