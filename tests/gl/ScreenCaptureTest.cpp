// A capture of the whole screen on Mesa's software GL: the built scene's table with one red
// card, drawn by the table camera onto the window, read back at the end of the frame before
// the window presents it and kept as a PNG file in the build tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "gl/GlPictures.h"
#include "gl/GlTableScene.h"
#include "gl/GlSession.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

using test::At;
using test::Rgba;

TEST(ScreenCaptureTest, ACaptureHoldsTheTableAsTheWindowShowsIt) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    std::string error;
    test::GlWindow gl;
    ASSERT_TRUE(gl.Open("screen capture test", 96, 64, error)) << error;
    auto built = std::make_unique<test::GlTableScene>(false);

    std::shared_ptr<Texture2D> shot;
    int captures = 0;
    ScreenCapture::Request([&](const std::shared_ptr<Texture2D>& picture) {
        shot = picture;
        ++captures;
    });
    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_EQ(1, captures);
    ASSERT_NE(nullptr, shot);
    test::Keep(*shot, "screen-capture");
    EXPECT_EQ(Screen::Width(), shot->Width());
    EXPECT_EQ(Screen::Height(), shot->Height());
    EXPECT_EQ(96, shot->Width());

    // The table camera looks down at the table's middle, where the card lies: the middle is
    // red, the cloth around it green.
    const Rgba middle = At(*shot, shot->Width() / 2, shot->Height() / 2);
    EXPECT_GT(middle.r, middle.g + 60) << "the red card in the middle";
    const Rgba cloth = At(*shot, shot->Width() / 2, 2);
    EXPECT_GT(cloth.g, cloth.r + 20) << "the green cloth at the top";

    built.reset();
    gl.Close();
    EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error"));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
