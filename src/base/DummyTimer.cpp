#include "base/DummyTimer.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Format.h"
#include "base/Log.h"

namespace cv {
namespace {
std::vector<std::shared_ptr<DummyTimer>>& LiveTimers() {
    static std::vector<std::shared_ptr<DummyTimer>> timers;
    return timers;
}
}  // namespace

std::shared_ptr<DummyTimer> DummyTimer::Create() {
    std::shared_ptr<DummyTimer> timer(new DummyTimer());
    timer->_name = "DummyTimer" + ShortestText(static_cast<float>(Clock::Instance()->FrameTime()));
    LiveTimers().push_back(timer);
    return timer;
}

std::shared_ptr<DummyTimer> DummyTimer::CreateAndStart(Action callback, float delay, bool disposeOnFinish) {
    auto timer = Create();
    std::weak_ptr<DummyTimer> weak = timer;
    timer->AddOnComplete([weak, callback = std::move(callback), disposeOnFinish] {
        // A one-shot timer goes away even when its callback fails, so the failure is not
        // repeated on every following frame.
        struct DisposeAfter {
            const std::weak_ptr<DummyTimer>& timer;
            bool enabled;
            ~DisposeAfter() {
                if (enabled)
                    if (auto self = timer.lock()) self->Dispose();
            }
        } disposeAfter{weak, disposeOnFinish};
        if (callback) callback();
    });
    timer->StartTimer(delay);
    return timer;
}

void DummyTimer::UpdateAll(float deltaSeconds) {
    // A timer's action may start or dispose timers, so the frame walks a snapshot; the
    // snapshot's buffer is kept between frames so that a frame allocates nothing (a nested
    // call takes a buffer of its own).
    static std::vector<std::shared_ptr<DummyTimer>> reused;
    static bool inUse = false;
    std::vector<std::shared_ptr<DummyTimer>> nested;
    auto& snapshot = inUse ? nested : reused;
    bool owner = !inUse;
    inUse = true;
    snapshot.assign(LiveTimers().begin(), LiveTimers().end());
    struct Release {
        std::vector<std::shared_ptr<DummyTimer>>& list;
        bool owner;
        ~Release() {
            list.clear();
            if (owner) inUse = false;
        }
    } release{snapshot, owner};
    for (const auto& timer : snapshot) {
        if (timer->_disposed) continue;
        try {
            timer->Update(deltaSeconds);
        } catch (const std::exception& error) {
            Log::Error("Timer " + timer->_name + " failed", error);
        }
    }
}

size_t DummyTimer::LiveCount() { return LiveTimers().size(); }

void DummyTimer::StartTimer(float delay) {
    _elapsed = 0;
    _started = true;
    _period = delay / 1000.0f;
    _remaining = _period;
}

void DummyTimer::Update(float deltaSeconds) {
    if (!_started) return;
    _elapsed += deltaSeconds;
    _remaining -= deltaSeconds;
    if (_remaining > 0) return;
    _remaining = _period;
    auto actions = _onComplete;
    for (auto& [handle, action] : actions)
        if (action && !_disposed) action();
}

void DummyTimer::Stop() {
    _started = false;
    _elapsed = 0;
}

void DummyTimer::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _started = false;
    // The actions may hold their owners; the walk in Update works on its own copy.
    _onComplete.clear();
    auto& timers = LiveTimers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [this](const auto& t) { return t.get() == this; }),
                 timers.end());
}

int DummyTimer::AddOnComplete(Action action) {
    int handle = _nextHandle++;
    _onComplete.emplace_back(handle, std::move(action));
    return handle;
}

void DummyTimer::RemoveOnComplete(int handle) {
    _onComplete.erase(std::remove_if(_onComplete.begin(), _onComplete.end(),
                                     [handle](const auto& entry) { return entry.first == handle; }),
                      _onComplete.end());
}

}  // namespace cv
