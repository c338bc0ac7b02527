/*
 * Collects callbacks and runs them in the order queued; empty ones are ignored.
 */
#include "platform/compose/FrameCallbackQueue.h"

#include <exception>
#include <utility>

#include "base/Log.h"

namespace cv {

void FrameCallbackQueue::NextFrame(std::function<void()> callback) {
    if (callback) _queued.push_back(std::move(callback));
}

void FrameCallbackQueue::RunFrame() {
    // A callback may call NextFrame, and growing the vector being walked would break the loop.
    auto due = std::move(_queued);
    _queued.clear();
    for (auto& callback : due) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error("A frame callback failed", error);
        } catch (...) {
            Log::Error("A frame callback failed");
        }
    }
}

}  // namespace cv
