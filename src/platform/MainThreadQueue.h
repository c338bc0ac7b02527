#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace cv {

// Work handed to the main thread from other threads: any thread posts, the frame loop runs
// what is pending once per frame. Handlers of the fallback web client, which run on a pool
// thread, post here what must touch the model or the engine.
class MainThreadQueue {
public:
    // Queues an action for the main thread; any thread.
    static void Post(std::function<void()> action);
    // Runs every action queued so far, in order; a failing action is logged. Main thread.
    static size_t RunPending();
    static size_t PendingCount();
    // Blocks until an action is queued or `timeoutMs` has passed; for loops with nothing else
    // to do. True when something is pending.
    static bool WaitForWork(int timeoutMs);
};

}  // namespace cv
