#pragma once
// The client's --screenshot: once the scene has announced its load, it lets the table settle
// for a few frames, reads the screen back at the end of a frame (before the window presents
// it) and writes it to its file as a PNG. One picture a run; a failure is logged and kept, so
// the client can exit with it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/Routine.h"
#include "platform/compose/Signal.h"

namespace cv {

class LoadScreenshot {
public:
    enum class State : int32_t { Waiting = 0, Settling, Written, Failed };
    // Frames between the scene's load and the picture: the elements' first poses and the
    // camera's fit land in them.
    static constexpr int32_t SettleFrames = 30;

    explicit LoadScreenshot(std::string path) : _path(std::move(path)) {}
    ~LoadScreenshot();
    LoadScreenshot(const LoadScreenshot&) = delete;
    LoadScreenshot& operator=(const LoadScreenshot&) = delete;

    // Listens to the scene's load signal (once; later calls change nothing).
    void Watch(const std::shared_ptr<Signal<>>& sceneLoaded);
    State GetState() const { return _state; }
    const std::string& Path() const { return _path; }

private:
    static Routine Take(LoadScreenshot* self);
    void Write();

    std::string _path;
    State _state = State::Waiting;
    std::weak_ptr<Signal<>> _signal;
    ListenerId _listener{};
    RoutineHandle _routine;
};

}  // namespace cv
