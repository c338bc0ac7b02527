#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <exception>

#include "base/Clock.h"
#include "base/DummyTimer.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Tween.h"
#include "platform/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace cv {

Runtime& Runtime::Instance() {
    // Never destroyed: behaviours that outlive static destruction still find it.
    static Runtime* instance = new Runtime();
    return *instance;
}

void Runtime::Register(Behaviour* behaviour) {
    // Outside a frame (a table built or cleared between frames) the emptied slots are closed
    // up once they are half the list, so the list never grows without bound.
    if (_walking == 0 && _behavioursRemoved > 0 && _behavioursRemoved * 2 >= _behaviours.size())
        CloseUpBehaviours();
    behaviour->_slot = _behaviours.size();
    _behaviours.push_back(behaviour);
}

void Runtime::Unregister(Behaviour* behaviour) {
    // Only emptied here: a phase may be walking the list.
    size_t slot = behaviour->_slot;
    if (slot >= _behaviours.size() || _behaviours[slot] != behaviour) return;
    _behaviours[slot] = nullptr;
    ++_behavioursRemoved;
}

void Runtime::CloseUpBehaviours() {
    size_t kept = 0;
    for (Behaviour* b : _behaviours) {
        if (!b) continue;
        b->_slot = kept;
        _behaviours[kept++] = b;
    }
    _behaviours.resize(kept);
    _behavioursRemoved = 0;
}

template <class F>
void Runtime::ForEachLive(const char* what, F&& call) {
    // Behaviours added during the walk join in the next phase; the list keeps its slots
    // until the walk ends, so one that leaves reads as empty for the rest of it.
    ++_walking;
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->IsActiveAndEnabled()) continue;
        try {
            call(*b);
        } catch (const std::exception& error) {
            // The behaviour may have destroyed itself on the way out.
            auto* owner = _behaviours[i] == b ? b->GetGameObject() : nullptr;
            Log::Error(Format("{0} of '{1}' failed", what, owner ? owner->Name() : std::string()), error);
        }
    }
    --_walking;
}

void Runtime::RunPendingStarts() {
    ForEachLive("Start", [](Behaviour& b) {
        if (b._started) return;
        b._started = true;
        b.Start();
    });
}

namespace {
constexpr const char* SlotNames[] = {"Input pump", "Network pump", "Physics step", "Render", "GUI pass", "Present"};
}  // namespace

void Runtime::RunHooks(FrameSlot slot, float dt) {
    Hooks& hooks = _hooks[static_cast<size_t>(slot)];
    // Hooks added while the slot runs join in the next frame.
    size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        // Held, so a hook may add or remove hooks while it runs.
        std::shared_ptr<Hook> hook = hooks[i];
        if (hook->Id == 0) continue;
        try {
            hook->Run(dt);
        } catch (const std::exception& error) {
            Log::Error(Format("{0} failed", SlotNames[static_cast<size_t>(slot)]), error);
        }
    }
}

void Runtime::FixedStep() {
    _fixedTime += _fixedDeltaTime;
    ++_fixedStepCount;
    _routines.SetNow(_frameCount, _fixedStepCount, _time);
    RunPendingStarts();
    ForEachLive("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    RunHooks(FrameSlot::Physics, _fixedDeltaTime);
    _routines.Resume(RoutineScheduler::Phase::FixedStep, _frameCount, _fixedStepCount, _time);
}

void Runtime::Advance(float dt) {
    if (_inFrame) {
        Log::Error("A frame can't be advanced from inside a frame");
        return;
    }
    _inFrame = true;
    if (!(dt > 0)) dt = 0;
    dt = std::min(dt, _maximumDeltaTime);
    ++_frameCount;
    _deltaTime = dt;
    _time += dt;
    _routines.SetNow(_frameCount, _fixedStepCount, _time);

    RunHooks(FrameSlot::InputPump, dt);
    RunHooks(FrameSlot::NetworkPump, dt);
    // What the worker threads handed back (decoded pictures), after the downloads.
    MainThreadQueue::RunPending();
    // A small tolerance keeps a step that is due in exact arithmetic from slipping a frame.
    while (_fixedDeltaTime > 0 && _fixedTime + _fixedDeltaTime <= _time + 1e-9) FixedStep();

    RunPendingStarts();
    DummyTimer::UpdateAll(dt);
    Tweens::Update(dt);
    ForEachLive("Update", [](Behaviour& b) { b.Update(); });
    _routines.Resume(RoutineScheduler::Phase::Frame, _frameCount, _fixedStepCount, _time);
    ForEachLive("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    RunHooks(FrameSlot::Render, dt);
    ForEachLive("OnGUI", [](Behaviour& b) { b.OnGUI(); });
    RunHooks(FrameSlot::GuiPass, dt);
    EndOfFrame();
    RunHooks(FrameSlot::Present, dt);
    _inFrame = false;
}

void Runtime::EndOfFrame() {
    _routines.Resume(RoutineScheduler::Phase::EndOfFrame, _frameCount, _fixedStepCount, _time);
    Scene::Current().EndOfFrame();
    _routines.Sweep();
    if (_behavioursRemoved > 0 && _walking == 0) CloseUpBehaviours();
    if (_hooksRemoved) {
        for (auto& hooks : _hooks) std::erase_if(hooks, [](const auto& h) { return h->Id == 0; });
        _hooksRemoved = false;
    }
}

void Runtime::Tick() {
    double now = Clock::Instance()->FrameTime();
    double dt = _lastTick < 0 ? 0 : now - _lastTick;
    _lastTick = now;
    Advance(static_cast<float>(dt));
}

void Runtime::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) _fixedDeltaTime = seconds;
}

void Runtime::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0) _maximumDeltaTime = seconds;
}

int Runtime::Add(FrameSlot slot, std::function<void(float)> hook) {
    if (!hook || static_cast<size_t>(slot) >= SlotCount) return 0;
    _hooks[static_cast<size_t>(slot)].push_back(std::make_shared<Hook>(Hook{++_nextHookId, std::move(hook)}));
    return _nextHookId;
}

void Runtime::Remove(int id) {
    if (id <= 0) return;
    for (auto& hooks : _hooks)
        for (auto& hook : hooks)
            if (hook->Id == id) hook->Id = 0;
    _hooksRemoved = true;
}

void Runtime::SetFocus(bool focused) {
    ForEachLive("OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::SetPaused(bool paused) {
    ForEachLive("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::ResetForTests() {
    _routines.StopAll();
    _routines.Sweep();
    _routines.SetNow(0, 0, 0);
    CloseUpBehaviours();
    _time = _fixedTime = 0;
    _lastTick = -1;
    _deltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _maximumDeltaTime = 1.0f / 3.0f;
    _targetFrameRate = -1;
    _frameCount = _fixedStepCount = 0;
    _quitting = false;
}

void Runtime::Quit() {
    if (_quitting) return;
    _quitting = true;
    ForEachLive("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace cv
