/*
 * Opens an SDL window with an OpenGL context and ties it to the frame loop and the screen state.
 * Open fills the object step by step, so when a step fails the destructor releases what was
 * reached so far. Once open, a runtime hook swaps the buffers in the present step, and the
 * screen's resolution requests arrive at ApplyResolution through a callback. Both hold a raw
 * pointer to the window, so the destructor detaches them before it deletes the context and the
 * window.
 */
#include "engine/render/Sdl2Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/runtime/Screen.h"

namespace cv {
namespace {

// Mesa's software driver, which the GL stack loads and unloads on its own. Kept loaded for
// good: allocations it made before being unloaded would otherwise read as leaks at exit.
void PinSoftwareDriver() {
#ifdef CV_SOFTWARE_GL_DRIVER
    // A local static, so the driver is opened once however often a window is. RTLD_NODELETE keeps
    // it mapped even after other holders close it.
    static void* pinned = dlopen(CV_SOFTWARE_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
    // A failed pin is only noted; the window opens all the same.
    if (!pinned) Log::Debug(Format("The software GL driver is not pinned: {0}", dlerror()));
#endif
}

SDL_Window* Window(void* window) { return static_cast<SDL_Window*>(window); }

// The modes of the window's display, smallest first, each size once.
std::vector<Resolution> DisplayModes(SDL_Window* window) {
    std::vector<Resolution> modes;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative display index means SDL found none; the count is then 0 and the list stays empty.
    for (int i = 0, n = display < 0 ? 0 : SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0) modes.push_back({mode.w, mode.h});
    }
    // Multiplied in 64 bits, so two large sides cannot overflow.
    const auto area = [](const Resolution& r) { return static_cast<int64_t>(r.Width) * r.Height; };
    std::sort(modes.begin(), modes.end(), [&](const Resolution& a, const Resolution& b) {
        // Sizes of equal area, such as 1600 x 900 and 1200 x 1200, are ordered by width. Equal
        // sizes thus end up side by side, as std::unique needs; SDL lists a size again for each
        // refresh rate.
        return area(a) != area(b) ? area(a) < area(b) : a.Width < b.Width;
    });
    modes.erase(std::unique(modes.begin(), modes.end(),
                            [](const Resolution& a, const Resolution& b) { return a.Width == b.Width && a.Height == b.Height; }),
                modes.end());
    return modes;
}

}  // namespace

std::unique_ptr<Sdl2Window> Sdl2Window::Open(const Options& options, std::string* error) {
    // Logs the reason before moving it to the caller, and returns the null that Open passes on.
    auto fail = [error](std::string why) {
        Log::Error(why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    PinSoftwareDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(Format("The window cannot start: {0}", SDL_GetError()));
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Sdl2Window> window(new Sdl2Window());
    // Set only after the video start succeeded, so the destructor's quit matches exactly one
    // start.
    window->_videoStarted = true;
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The selection rim keeps clear of its element by the stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    window->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.Width, options.Height, flags);
    if (!window->_window) return fail(Format("The window cannot open: {0}", SDL_GetError()));
    window->_context = SDL_GL_CreateContext(Window(window->_window));
    if (!window->_context) return fail(Format("The OpenGL 3.3 core context cannot be made: {0}", SDL_GetError()));
    // Needs the context just made to be current. The version is ten times the major number plus
    // the minor one, so 3.3 gives 33.
    if (epoxy_gl_version() < 33) return fail(Format("The OpenGL context is version {0}, below 3.3", epoxy_gl_version()));
    // Vertical sync where the driver offers it; without it the frame loop paces itself.
    SDL_GL_SetSwapInterval(1);
    window->_contextName = Format("OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Log::Info(Format("Window open: {0}", window->_contextName));
    // Core GL does not tell the graphics memory.
    SystemInfo::SetGraphicsDevice(reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                                  std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)), 0);
    // Takes the size the window really got, which may differ from the one in the options.
    Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    Screen::SetFullScreen(window->IsFullScreen());
    Screen::SetResolutions(DisplayModes(Window(window->_window)));
    // The object stays at its address when the unique_ptr moves to the caller, so the callbacks
    // can keep this pointer until the destructor detaches them.
    Sdl2Window* self = window.get();
    window->_presentHook = Runtime::Instance().Add(FrameSlot::Present, [self](float) { self->Present(); });
    Screen::SetResolutionBackend(
        [self](int32_t width, int32_t height, bool fullScreen) { self->ApplyResolution(width, height, fullScreen); });
    return window;
}

// SDL's desktop full-screen flag includes this bit, so that mode counts as full screen too.
bool Sdl2Window::IsFullScreen() const { return (SDL_GetWindowFlags(Window(_window)) & SDL_WINDOW_FULLSCREEN) != 0; }

void Sdl2Window::ApplyResolution(int32_t width, int32_t height, bool fullScreen) {
    SDL_Window* window = Window(_window);
    if (width <= 0 || height <= 0) {
        Log::Error(Format("The window cannot take the size {0} x {1}", width, height));
        return;
    }
    // SDL's calls return 0 on success, so OR-ing the results leaves a nonzero value if one of them
    // failed.
    int failed = 0;
    if (fullScreen) {
        // The display's mode nearest to the size asked for.
        SDL_DisplayMode wanted{};
        wanted.w = width;
        wanted.h = height;
        SDL_DisplayMode nearest{};
        const int display = SDL_GetWindowDisplayIndex(window);
        // If no mode fits, the window's display mode is left as it was and full screen is still
        // tried.
        if (display >= 0 && SDL_GetClosestDisplayMode(display, &wanted, &nearest)) failed |= SDL_SetWindowDisplayMode(window, &nearest);
        failed |= SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen ends first, so the size set next applies to an ordinary window.
        failed |= SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
    }
    if (failed) Log::Error(Format("The window cannot change its mode: {0}", SDL_GetError()));
    // Read back even after a failure, so the screen holds what the window has rather than what was
    // asked for.
    Screen::SetSize(DrawableWidth(), DrawableHeight());
    Screen::SetFullScreen(IsFullScreen());
    Log::Info(Format("Window: {0} x {1}, full screen {2}", Screen::Width(), Screen::Height(), Screen::FullScreen()));
}

Sdl2Window::~Sdl2Window() {
    if (_window) {
        // Detached first, so no resolution request reaches a window that is being torn down.
        Screen::SetResolutionBackend(nullptr);
        Screen::SetResolutions({});
    }
    Runtime::Instance().Remove(_presentHook);
    // The reverse of the order in Open: the context goes before its window, and video stops last.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(Window(_window));
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int32_t Sdl2Window::DrawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window(_window), &width, &height);
    return width;
}

int32_t Sdl2Window::DrawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(Window(_window), &width, &height);
    return height;
}

// With vertical sync on, this call may wait for the display and so slow the frame loop to its
// rate.
void Sdl2Window::Present() { SDL_GL_SwapWindow(Window(_window)); }

}  // namespace cv
