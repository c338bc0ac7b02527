#pragma once
#include <chrono>
#include <functional>

namespace cv {

// A timer that calls back once, on a thread of its own, after a delay. Tests install one they
// fire by hand.
class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;
    // Cancels a pending run (as Stop), then calls `onElapsed` once after `delay` on the
    // timer's thread.
    virtual void Start(std::chrono::milliseconds delay, std::function<void()> onElapsed) = 0;
    // Cancels a pending run and waits for a running callback to end. Called from the timer's
    // own callback it only cancels.
    virtual void Stop() = 0;
};

}  // namespace cv
