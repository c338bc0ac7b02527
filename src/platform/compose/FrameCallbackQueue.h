#pragma once
#include <functional>
#include <vector>

#include "platform/compose/IFrameCallbacks.h"

namespace cv {

// The frame callbacks as a queue that the frame loop runs once per frame.
class FrameCallbackQueue : public IFrameCallbacks {
public:
    void NextFrame(std::function<void()> callback) override;

    // Runs what was queued before this frame; what those callbacks queue waits for the next
    // one. A callback that throws is logged and the others still run.
    void RunFrame();

    size_t Pending() const { return _queued.size(); }

private:
    std::vector<std::function<void()>> _queued;
};

}  // namespace cv
