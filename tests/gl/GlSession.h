#pragma once
// What the GL tests share besides their pictures: a hidden window with the OpenGL back end
// installed as the renderer's, and a command run in a shell with its output kept.
#include <memory>
#include <string>

namespace cv {
class GlRenderBackend;
class Sdl2Window;
}  // namespace cv

namespace cv::test {

// A hidden window of that size with the GL back end made on its context and installed; it
// uninstalls and closes both when it goes.
class GlWindow {
public:
    GlWindow();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False, with the reason in `error`, when the window or the back end cannot be made.
    bool Open(const std::string& title, int width, int height, std::string& error);
    void Close();
    Sdl2Window* Window() const { return _window.get(); }

private:
    std::unique_ptr<Sdl2Window> _window;
    std::unique_ptr<GlRenderBackend> _backend;
};

struct CommandRun {
    // As waitpid gives it; -1 when the command could not start.
    int Status = -1;
    // Its standard output (and what it sends there from standard error).
    std::string Output;
};

CommandRun RunCommand(const std::string& command);

}  // namespace cv::test
