#include "platform/MainThreadQueue.h"

#include <chrono>
#include <vector>

#include "base/Log.h"
#include "base/RunContained.h"

namespace cv {
namespace {
struct State {
    std::mutex mutex;
    std::condition_variable posted;
    // A vector, not a deque: an empty one allocates nothing, so an idle frame's run does not.
    std::vector<std::function<void()>> actions;
};
// Never destroyed: a pool thread may still post while the process exits.
State& Shared() {
    static State* state = new State();
    return *state;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    auto& state = Shared();
    {
        std::lock_guard lock(state.mutex);
        state.actions.push_back(std::move(action));
    }
    state.posted.notify_all();
}

size_t MainThreadQueue::RunPending() {
    auto& state = Shared();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(state.mutex);
        batch.swap(state.actions);
    }
    for (auto& action : batch) {
        RunContained("MainThreadQueue: an action failed", [&] { action(); });
    }
    return batch.size();
}

size_t MainThreadQueue::PendingCount() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.actions.size();
}

bool MainThreadQueue::WaitForWork(int timeoutMs) {
    auto& state = Shared();
    std::unique_lock lock(state.mutex);
    return state.posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !state.actions.empty(); });
}

}  // namespace cv
