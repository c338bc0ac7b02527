#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cv {

// A repeating timer driven by the frame loop. The loop calls `DummyTimer::UpdateAll` once
// per frame with the frame's time; a timer that comes due runs its completion actions and
// starts its period again. It fires at most once a frame, and the overshoot of the firing
// frame is dropped. All use is on the main thread.
class DummyTimer : public std::enable_shared_from_this<DummyTimer> {
public:
    using Action = std::function<void()>;

    // A new timer, named "DummyTimer" followed by the current frame time.
    static std::shared_ptr<DummyTimer> Create();
    // A started timer that calls `callback` on its first completion and then disposes
    // itself, or restarts with the same delay when `disposeOnFinish` is false.
    static std::shared_ptr<DummyTimer> CreateAndStart(Action callback, float delay, bool disposeOnFinish = true);
    // Advances every live timer by one frame.
    static void UpdateAll(float deltaSeconds);
    // The number of live timers.
    static size_t LiveCount();

    const std::string& Name() const { return _name; }
    bool IsStarted() const { return _started; }
    bool IsDisposed() const { return _disposed; }
    // Despite its name, the time since the last start; firings do not reset it.
    float TimeLeft() const { return _elapsed; }
    void SetTimeLeft(float value) { _elapsed = value; }

    // Starts the timer with a period of `delay` milliseconds.
    void StartTimer(float delay);
    // Stops the countdown and sets TimeLeft to 0; only StartTimer sets the countdown anew.
    void Stop();
    // Stops the timer, drops its completion actions and removes it from the frame loop; a
    // second call does nothing.
    void Dispose();

    // The multicast completion action: returns a handle for RemoveOnComplete.
    int AddOnComplete(Action action);
    void RemoveOnComplete(int handle);

private:
    DummyTimer() = default;
    void Update(float deltaSeconds);

    std::string _name;
    bool _started = false;
    bool _disposed = false;
    float _elapsed = 0;
    float _period = 0;
    float _remaining = 0;
    int _nextHandle = 1;
    std::vector<std::pair<int, Action>> _onComplete;
};

}  // namespace cv
