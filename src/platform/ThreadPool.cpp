/*
 * Runs queued tasks on a fixed set of threads that share one queue and one stop flag under a
 * single mutex. A worker sleeps until there is a task or the stop flag is set, and the flag wins
 * over waiting tasks.
 */
#include "platform/ThreadPool.h"

#include "base/Log.h"
#include "base/RunContained.h"

namespace cv {

ThreadPool& ThreadPool::Instance() {
    static ThreadPool pool(4);
    return pool;
}

ThreadPool::ThreadPool(size_t workers) {
    for (size_t i = 0; i < workers; ++i) _workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Tasks not yet started are dropped; one already running is finished before its thread can
        // be joined.
        _tasks.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers)
        if (worker.joinable()) worker.join();
}

void ThreadPool::Queue(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void ThreadPool::Work() {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            if (_stopping) return;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        // Runs outside the lock, so a slow task keeps nobody from queuing or taking others.
        RunContained("ThreadPool: a task failed", [&] { task(); });
    }
}

}  // namespace cv
