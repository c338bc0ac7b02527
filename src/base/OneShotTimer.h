#pragma once
// The one-shot timer on a thread of its own: the thread waits out the delay on a condition
// variable, so Stop wakes it at once and joins it. At most one thread per timer, joined before
// the next start and when the timer goes.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "base/IOneShotTimer.h"

namespace cv {

class OneShotTimer final : public IOneShotTimer {
public:
    OneShotTimer() = default;
    ~OneShotTimer() override;
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    void Start(std::chrono::milliseconds delay, std::function<void()> onElapsed) override;
    void Stop() override;

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _cancelled = false;
    std::thread _thread;
};

}  // namespace cv
