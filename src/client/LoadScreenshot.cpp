/*
 * Takes one capture through its states: the load signal's listener turns Waiting into Settling and
 * starts a routine, which counts frames and then calls Write, where the state ends as Written or
 * Failed. The listener and the routine both hold a bare pointer to this object, so the destructor
 * has to detach the one and stop the other. The signal is held weakly, so watching does not keep
 * it alive.
 */
#include "client/LoadScreenshot.h"

#include <fstream>

#include "base/Log.h"
#include "engine/content/ImageEncoder.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"

namespace cv {

LoadScreenshot::~LoadScreenshot() {
    if (auto signal = _signal.lock()) signal->RemoveListener(_listener);
    if (_routine) _routine.Stop();
}

void LoadScreenshot::Watch(const std::shared_ptr<Signal<>>& sceneLoaded) {
    // A null signal is ignored and leaves the object free to watch another later.
    if (!sceneLoaded || !_signal.expired()) return;
    _signal = sceneLoaded;
    _listener = sceneLoaded->AddListener([this] {
        if (_state != State::Waiting) return;
        _state = State::Settling;
        _routine = Runtime::Instance().Routines().Start(Take(this), nullptr, "LoadScreenshot");
    });
}

Routine LoadScreenshot::Take(LoadScreenshot* self) {
    for (int32_t i = 0; i < SettleFrames; ++i) co_yield Wait::NextFrame();
    co_yield Wait::EndOfFrame();
    self->Write();
}

void LoadScreenshot::Write() {
    // Failed is set first so that every early return keeps it; only the last step replaces it.
    _state = State::Failed;
    const int32_t width = Screen::Width(), height = Screen::Height();
    if (width <= 0 || height <= 0) {
        Log::Error("No screenshot: the screen has no size");
        return;
    }
    Texture2D shot(width, height, TextureFormat::RGBA32, false);
    if (!Renderer::ReadPixels(nullptr, 0, 0, width, height, shot)) return;
    // Opaque, as the screen shows it: the back buffer's alpha is whatever the last draw left.
    std::vector<uint8_t> pixels = shot.Pixels();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    shot.SetPixels32(0, 0, width, height, pixels);
    const auto png = ImageEncoder::EncodePng(shot);
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    if (!png.empty() && out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !out) {
        Log::Error("No screenshot: '{0}' cannot be written", _path);
        return;
    }
    _state = State::Written;
    Log::Info("Screenshot of the loaded scene written to '{0}'", _path);
}

}  // namespace cv
