#pragma once
// Calling something on the next frame, as the composition kit sees the frame loop: commands
// that release themselves later can be written and tested against it without the engine.
#include <functional>

namespace cv {

class IFrameCallbacks {
public:
    virtual ~IFrameCallbacks() = default;
    // Calls `callback` once, at the next frame.
    virtual void NextFrame(std::function<void()> callback) = 0;
};

}  // namespace cv
