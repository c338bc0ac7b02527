#include "engine/render/ScreenCapture.h"

#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"

namespace cv {
namespace {

struct Captures {
    std::vector<ScreenCapture::Callback> waiting;
    // The routine that reads back for the waiting requests; one at a time.
    RoutineHandle reader;
};

Captures& Current() {
    static Captures captures;
    return captures;
}

Routine ReadAtEndOfFrame() {
    // The end-of-frame phase runs after the GUI pass and before the present step's swap.
    co_yield Wait::EndOfFrame();
    auto callbacks = std::exchange(Current().waiting, {});
    Current().reader = {};
    const auto picture = ScreenCapture::ReadScreen();
    // A callback may ask for another capture: it waits for the next frame's end.
    for (const auto& callback : callbacks)
        if (callback) callback(picture);
}

}  // namespace

void ScreenCapture::Request(Callback onCaptured) {
    Captures& captures = Current();
    captures.waiting.push_back(std::move(onCaptured));
    if (!captures.reader || captures.reader.IsDone())
        captures.reader = Runtime::Instance().Routines().Start(ReadAtEndOfFrame(), nullptr, "ScreenCapture");
}

size_t ScreenCapture::Pending() { return Current().waiting.size(); }

std::shared_ptr<Texture2D> ScreenCapture::ReadScreen() {
    const int32_t width = Screen::Width();
    const int32_t height = Screen::Height();
    if (width <= 0 || height <= 0) {
        Log::Error(Format("The screen of {0} by {1} pixels cannot be captured", width, height));
        return nullptr;
    }
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24, false);
    // The renderer logs a failed read.
    if (!Renderer::ReadPixels(nullptr, 0, 0, width, height, *picture)) return nullptr;
    return picture;
}

}  // namespace cv
