#include "engine/render/Sdl2Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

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
    static void* pinned = dlopen(CV_SOFTWARE_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
    if (!pinned) Log::Debug(Format("The software GL driver is not pinned: {0}", dlerror()));
#endif
}

SDL_Window* Window(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace

std::unique_ptr<Sdl2Window> Sdl2Window::Open(const Options& options, std::string* error) {
    auto fail = [error](std::string why) {
        Log::Error(why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    PinSoftwareDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(Format("The window cannot start: {0}", SDL_GetError()));
    std::unique_ptr<Sdl2Window> window(new Sdl2Window());
    window->_videoStarted = true;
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
    if (epoxy_gl_version() < 33) return fail(Format("The OpenGL context is version {0}, below 3.3", epoxy_gl_version()));
    // Vertical sync where the driver offers it; without it the frame loop paces itself.
    SDL_GL_SetSwapInterval(1);
    window->_contextName = Format("OpenGL {0} on {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Log::Info(Format("Window open: {0}", window->_contextName));
    // Core GL does not tell the graphics memory.
    SystemInfo::SetGraphicsDevice(reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                                  std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)), 0);
    Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    Sdl2Window* self = window.get();
    window->_presentHook = Runtime::Instance().Add(FrameSlot::Present, [self](float) { self->Present(); });
    return window;
}

Sdl2Window::~Sdl2Window() {
    Runtime::Instance().Remove(_presentHook);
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

void Sdl2Window::Present() { SDL_GL_SwapWindow(Window(_window)); }

}  // namespace cv
