/*
 * Brings up a window with its GL back end for a test and takes both down in reverse order, and
 * runs shell commands with their output collected.
 */
#include "gl/GlSession.h"

#include <cstdio>

#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl2Window.h"

namespace cv::test {

GlWindow::GlWindow() = default;
GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    _window = Sdl2Window::Open({title, width, height, true}, &error);
    if (_window) _backend = GlRenderBackend::Create(&error);
    if (!_backend) {
        _window.reset();
        return false;
    }
    Renderer::SetBackend(_backend.get());
    return true;
}

void GlWindow::Close() {
    // The renderer was given a raw pointer, so it is cleared before the back end is freed. Closing
    // twice is harmless, since both pointers are then empty.
    if (_backend) Renderer::SetBackend(nullptr);
    // The GL objects go while the window's context still stands.
    _backend.reset();
    _window.reset();
}

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
    run.Status = ::pclose(pipe);
    return run;
}

}  // namespace cv::test
