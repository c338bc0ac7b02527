#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cv {

// The process's pool of worker threads for blocking work (the fallback web client). Tasks
// run in the order queued, on whichever worker is free; a failing task is logged.
class ThreadPool {
public:
    static ThreadPool& Instance();

    explicit ThreadPool(size_t workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Queue(std::function<void()> task);

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace cv
