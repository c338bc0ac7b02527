/*
 * Runs a callback on a fresh thread that sleeps on a condition variable until the delay ends or
 * the shared flag, guarded by the mutex, cancels it.
 */
#include "base/OneShotTimer.h"

#include <utility>

namespace cv {

OneShotTimer::~OneShotTimer() { Stop(); }

void OneShotTimer::Start(std::chrono::milliseconds delay, std::function<void()> onElapsed) {
    Stop();
    {
        std::lock_guard lock(_mutex);
        _cancelled = false;
    }
    _thread = std::thread([this, delay, onElapsed = std::move(onElapsed)] {
        {
            std::unique_lock lock(_mutex);
            // True means cancelled. The predicate also catches a Stop that came before the wait
            // began.
            if (_wake.wait_for(lock, delay, [this] { return _cancelled; })) return;
        }
        // No lock while the callback runs: it may stop the timer itself.
        if (onElapsed) onElapsed();
    });
}

void OneShotTimer::Stop() {
    {
        std::lock_guard lock(_mutex);
        _cancelled = true;
    }
    _wake.notify_all();
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

}  // namespace cv
