/*
 * Reads drawn frames back into a texture, gives their pixels as whole numbers from 0 to 255 and
 * writes pictures out as PNG files. The grabbing routine overwrites the same picture at each
 * frame's end, so a test runs its frames first and then samples or keeps the latest.
 */
#include "gl/GlPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ImageEncoder.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Renderer.h"

namespace cv::test {
namespace {
Routine Grab(ScreenGrab* self) {
    while (true) {
        // Waiting first lets the frame finish drawing before its pixels are read.
        co_yield Wait::EndOfFrame();
        EXPECT_TRUE(Renderer::ReadPixels(nullptr, 0, 0, self->Shot.Width(), self->Shot.Height(), self->Shot));
    }
}
}  // namespace

void ScreenGrab::Start() { StartRoutine(Grab(this)); }

Rgba At(const Texture2D& shot, int32_t x, int32_t y) {
    const Vec4 p = shot.GetPixel(x, y);
    // Adding 0.5 rounds where a cast alone would cut off: 25.9999 gives 26, not 25.
    return {static_cast<int>(p.r * 255 + 0.5f), static_cast<int>(p.g * 255 + 0.5f), static_cast<int>(p.b * 255 + 0.5f),
            static_cast<int>(p.a * 255 + 0.5f)};
}

// Alpha is not compared.
void ExpectNear(const Rgba& expected, const Rgba& actual, int tolerance, const char* what) {
    EXPECT_NEAR(expected.r, actual.r, tolerance) << what;
    EXPECT_NEAR(expected.g, actual.g, tolerance) << what;
    EXPECT_NEAR(expected.b, actual.b, tolerance) << what;
}

void Keep(const Texture2D& shot, const std::string& name) {
    std::filesystem::create_directories(CV_GL_OUTPUT_DIR);
    const std::string path = std::string(CV_GL_OUTPUT_DIR) + "/" + name + ".png";
    const auto png = ImageEncoder::EncodePng(shot);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(!png.empty() && file.good()) << path;
}

}  // namespace cv::test
