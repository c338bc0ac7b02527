#pragma once
// The one thing the composition kit needs of the frame loop: to call something on the next
// frame. Commands that release themselves later, and tests, go through it, so the kit does
// not depend on the engine; the application implements it on the frame loop.
#include <functional>

namespace cv {

class IFrameCallbacks {
public:
    virtual ~IFrameCallbacks() = default;
    // Calls `callback` once, at the next frame.
    virtual void NextFrame(std::function<void()> callback) = 0;
};

}  // namespace cv
