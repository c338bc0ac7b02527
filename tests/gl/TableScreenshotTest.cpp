// The screenshot camera of the built scene on Mesa's software GL: the scene's scaffolding
// made by its build commands, the default table fitted by the table service, one red card on
// it, and a screenshot read back from the camera's own texture at the end of the frame, kept
// as a PNG file in the build tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl2Window.h"
#include "engine/runtime/Runtime.h"
#include "gl/GlPictures.h"
#include "gl/GlTableScene.h"
#include "scene/camera/ScreenshotCamera.h"
#include "support/CapturingLogger.h"

namespace cv {
namespace {

using test::At;
using test::ExpectNear;
using test::Rgba;

TEST(TableScreenshotTest, TheScreenshotCameraShowsAOneCardTableFromAbove) {
    auto log = std::make_shared<test::CapturingLogger>();
    Log::Install(log);
    std::string error;
    auto window = Sdl2Window::Open({"table screenshot test", 64, 64, true}, &error);
    ASSERT_NE(nullptr, window) << error;
    auto backend = GlRenderBackend::Create(&error);
    ASSERT_NE(nullptr, backend) << error;
    Renderer::SetBackend(backend.get());
    auto built = std::make_unique<test::GlTableScene>(true);

    auto shooter = built->Injections.Get<ScreenshotCamera>();
    std::shared_ptr<Texture2D> shot;
    shooter->OnScreenshotReady().AddListener([&](const std::shared_ptr<Texture2D>& ready) { shot = ready; });
    shooter->TakeScreenshot();
    Runtime::Instance().Advance(1.0f / 60);
    ASSERT_NE(nullptr, shot);
    test::Keep(*shot, "table-screenshot");

    // The table fills the square picture from side to side; the card lies in its middle,
    // 6 of the table's 120 units wide.
    const int32_t side = shot->Width();
    ExpectNear({255, 0, 0, 255}, At(*shot, side / 2, side / 2), 2, "the card at the centre");
    const Rgba cloth = At(*shot, side / 2, side / 2 + side / 5);
    EXPECT_GT(cloth.g, cloth.r + 20) << "the green cloth below the card";
    EXPECT_GT(cloth.g, cloth.b + 20) << "the green cloth below the card";
    ExpectNear({0x2E, 0x2E, 0x33, 255}, At(*shot, side / 2, 2), 1, "the background above the table");

    built.reset();
    Renderer::SetBackend(nullptr);
    backend.reset();
    window.reset();
    EXPECT_FALSE(log->Contains(LogLevel::Error, "OpenGL error"));
    Log::Install(nullptr);
}

}  // namespace
}  // namespace cv
