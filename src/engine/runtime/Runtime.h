#pragma once
// The frame loop. One frame, in this order:
//   1. pumps (HTTP, downloads);
//   2. the fixed steps due by now, each: fixed updates, the physics step, routines waiting
//      for the fixed step;
//   3. update (frame timers, tweens, then the behaviours);
//   4. routines (next frame, seconds, conditions, other routines);
//   5. late update;  6. render;  7. the GUI pass;
//   8. end of frame: routines waiting for it, then deferred destruction and scene loads.
// Every callback runs guarded: a failure is logged and contained at its phase, and the
// frame goes on. An idle frame allocates nothing. Tests drive frames with Advance(dt);
// the application's loop calls Tick(), which reads the installed clock. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/RoutineScheduler.h"

namespace cv {

class Behaviour;

class Runtime {
public:
    static Runtime& Instance();

    // Runs one frame that lasts `dt` seconds (negative counts as 0, long frames are capped).
    void Advance(float dt);
    // Runs one frame for the time the clock moved on since the previous Tick.
    void Tick();

    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    int64_t FrameCount() const { return _frameCount; }
    double FixedTime() const { return _fixedTime; }
    int64_t FixedStepCount() const { return _fixedStepCount; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);
    int32_t TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int32_t framesPerSecond) { _targetFrameRate = framesPerSecond; }
    bool IsInFrame() const { return _inFrame; }

    // Work run at the start of every frame, in registration order; returns a removal id.
    int AddPump(std::function<void()> pump);
    // The physics step of each fixed step, given the fixed time step.
    int AddPhysicsStep(std::function<void(float)> step);
    int AddRender(std::function<void()> render);
    void Remove(int id);

    RoutineScheduler& Routines() { return _routines; }

    // Application events for every live behaviour.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    void Quit();
    bool IsQuitting() const { return _quitting; }

private:
    friend class Behaviour;
    Runtime() = default;
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);

    template <class F>
    void ForEachLive(const char* what, F&& call);
    void RunPendingStarts();
    void FixedStep();
    void EndOfFrame();

    struct Hook {
        int Id;
        std::function<void()> Run;
        std::function<void(float)> Step;
    };
    using Hooks = std::vector<std::shared_ptr<Hook>>;
    void RunHooks(Hooks& hooks, const char* what, float dt);

    std::vector<Behaviour*> _behaviours;
    bool _behavioursRemoved = false;
    Hooks _pumps;
    Hooks _physics;
    Hooks _renders;
    bool _hooksRemoved = false;
    int _nextHookId = 0;
    RoutineScheduler _routines;

    double _time = 0;
    double _fixedTime = 0;
    double _lastTick = -1;
    float _deltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    int32_t _targetFrameRate = -1;
    int64_t _frameCount = 0;
    int64_t _fixedStepCount = 0;
    bool _inFrame = false;
    bool _quitting = false;
};

}  // namespace cv
