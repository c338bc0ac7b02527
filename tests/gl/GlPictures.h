#pragma once
// What the GL smoke tests do with the pictures they read back: probe pixels as 8-bit
// channels, and keep each picture as a PNG file in the build tree (CV_GL_OUTPUT_DIR).
#include <cstdint>
#include <string>

#include "engine/content/Texture2D.h"
#include "engine/runtime/Behaviour.h"

namespace cv::test {

// Reads the screen's lower-left corner back into Shot at the end of every frame, as a
// screenshot does.
class ScreenGrab : public Behaviour {
public:
    ScreenGrab(int32_t width, int32_t height) : Shot(width, height) {}
    Texture2D Shot;

protected:
    void Start() override;
};

struct Rgba {
    int r, g, b, a;
};

Rgba At(const Texture2D& shot, int32_t x, int32_t y);
// The colour channels within `tolerance` of the expected ones.
void ExpectNear(const Rgba& expected, const Rgba& actual, int tolerance, const char* what);
// Writes build/gl-output/<name>.png.
void Keep(const Texture2D& shot, const std::string& name);

}  // namespace cv::test
