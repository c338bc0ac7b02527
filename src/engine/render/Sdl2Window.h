#pragma once
// The client's window on SDL2: the owner of SDL's video and of the OpenGL 3.3 core context
// the GL back end draws with. While it is open it presents each frame in the frame loop's
// present step, after the end-of-frame routines have read back what they need, and the
// screen takes the size of what it draws on. Before the context is made, the software GL
// driver is pinned in memory, so the leak check at exit does not count the allocations of
// a driver that was unloaded as leaks. While open it tells the screen the display's modes and
// applies the screen's size and full-screen requests to itself: windowed at the asked size,
// or full screen in the display's mode nearest to it. Main thread only; one window at a time.
#include <cstdint>
#include <memory>
#include <string>

namespace cv {

class Sdl2Window {
public:
    struct Options {
        std::string Title = "Corvana";
        int32_t Width = 1280;
        int32_t Height = 720;
        bool Hidden = false;
    };

    // Opens the window with a current OpenGL 3.3 core context; null (logged, and the reason
    // in `error`) when video or the context cannot start.
    static std::unique_ptr<Sdl2Window> Open(const Options& options, std::string* error = nullptr);
    ~Sdl2Window();
    Sdl2Window(const Sdl2Window&) = delete;
    Sdl2Window& operator=(const Sdl2Window&) = delete;

    // The context's GL version and renderer, as the driver names them.
    const std::string& ContextName() const { return _contextName; }
    // What GL draws on, in pixels.
    int32_t DrawableWidth() const;
    int32_t DrawableHeight() const;
    // Shows the frame drawn since the last one.
    void Present();
    bool IsFullScreen() const;
    // Takes that size (in pixels) and mode; the screen then has what the window got. A size of
    // no pixels is refused, logged.
    void ApplyResolution(int32_t width, int32_t height, bool fullScreen);

private:
    Sdl2Window() = default;

    void* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    int _presentHook = 0;
    std::string _contextName;
};

}  // namespace cv
