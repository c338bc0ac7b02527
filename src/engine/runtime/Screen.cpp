#include "engine/runtime/Screen.h"

namespace cv {
namespace {
int32_t g_width = 0;
int32_t g_height = 0;
}  // namespace

int32_t Screen::Width() { return g_width; }
int32_t Screen::Height() { return g_height; }
void Screen::SetSize(int32_t width, int32_t height) {
    g_width = width;
    g_height = height;
}

}  // namespace cv
