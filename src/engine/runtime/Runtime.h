#pragma once
// The frame loop. This is the one place the order of a frame is written; nothing runs frame
// work by hand. One frame, in this order:
//   1. pumps: input (the back end's poll, then the pointer events), then the network (HTTP,
//      which carries the downloads too), then the work that worker threads handed back to
//      the main thread (MainThreadQueue: decoded pictures);
//   2. the fixed steps due by now, each: fixed updates, the physics step (the physics layer's
//      own sub-order, hooked into its slot), routines waiting for the fixed step;
//   3. update (frame timers, tweens, then the behaviours);
//   4. routines (next frame, seconds, conditions, other routines);
//   5. late update;  6. render (every camera is drawn);
//   7. the GUI pass: the behaviours' OnGUI, then the immediate drawing they asked for;
//   8. end of frame: routines waiting for it (screenshots read back here, before the swap),
//      then deferred destruction and scene loads;
//   9. present: the window shows the frame.
// The layers above hook their work into the named slots (FrameSlot), each slot running its
// hooks in registration order, so the order never depends on who registered first.
// Every callback runs guarded: a failure is logged and contained at its phase, and the
// frame goes on. A behaviour that leaves during a phase is skipped by the rest of it and
// never called again; leaving costs the same at any table size (each behaviour knows its
// slot, and the emptied slots are closed up once a frame). An idle frame allocates nothing. Tests drive frames with Advance(dt);
// the application's loop calls Tick(), which reads the installed clock. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/RoutineScheduler.h"

namespace cv {

class Behaviour;

// Where a hook runs in the frame; the numbers give the order.
enum class FrameSlot : int32_t {
    InputPump = 0,    // first of all: the input of the frame
    NetworkPump = 1,  // HTTP and downloads
    Physics = 2,      // each fixed step, after the fixed updates; given the fixed time step
    Render = 3,       // after late update
    GuiPass = 4,      // after the behaviours' OnGUI
    Present = 5,      // last, after the end of the frame
};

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

    // Hooks work into a slot of the frame; it is given the frame's time step (the fixed
    // one in the physics slot). Returns the id that removes it.
    int Add(FrameSlot slot, std::function<void(float)> hook);
    void Remove(int id);

    RoutineScheduler& Routines() { return _routines; }

    // Application events for every live behaviour.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    void Quit();
    bool IsQuitting() const { return _quitting; }

    // Tests that load twice in one process: ends every routine and starts time, frame counts
    // and the timing settings afresh. The slots' hooks stay: they are the process's wiring
    // (input, render, the network pump), made once. Destroy the scene's objects first, so no
    // behaviour of the first load is left to call.
    void ResetForTests();

private:
    friend class Behaviour;
    Runtime() = default;
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);

    template <class F>
    void ForEachLive(const char* what, F&& call);
    // Closes up the slots of behaviours that left, keeping the others' order; never while a
    // phase walks the list.
    void CloseUpBehaviours();
    void RunPendingStarts();
    void FixedStep();
    void EndOfFrame();

    struct Hook {
        int Id;
        std::function<void(float)> Run;
    };
    using Hooks = std::vector<std::shared_ptr<Hook>>;
    static constexpr size_t SlotCount = static_cast<size_t>(FrameSlot::Present) + 1;
    void RunHooks(FrameSlot slot, float dt);

    std::vector<Behaviour*> _behaviours;
    size_t _behavioursRemoved = 0;
    int _walking = 0;
    std::array<Hooks, SlotCount> _hooks;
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
