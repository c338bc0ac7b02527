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

Runtime::Runtime() {
    _behaviours.Slot = &Behaviour::_slot;
    _fixedUpdates.Slot = &Behaviour::_fixedUpdateSlot;
    _updates.Slot = &Behaviour::_updateSlot;
    _lateUpdates.Slot = &Behaviour::_lateUpdateSlot;
    _guis.Slot = &Behaviour::_guiSlot;
    _starting.Slot = &Behaviour::_startSlot;
}

Runtime::List& Runtime::PhaseList(BehaviourPhase phase) {
    switch (phase) {
        case BehaviourPhase::FixedUpdate: return _fixedUpdates;
        case BehaviourPhase::Update: return _updates;
        case BehaviourPhase::LateUpdate: return _lateUpdates;
        case BehaviourPhase::OnGUI: break;
    }
    return _guis;
}

void Runtime::Enlist(List& list, Behaviour* behaviour) {
    size_t& slot = behaviour->*list.Slot;
    if (slot != Behaviour::Unlisted) return;
    // Outside a frame (a table built or cleared between frames) the emptied slots are closed
    // up once they are half the list, so a list never grows without bound.
    if (_walking == 0 && list.Removed > 0 && list.Removed * 2 >= list.Items.size()) CloseUp(list);
    slot = list.Items.size();
    list.Items.push_back(behaviour);
}

void Runtime::Delist(List& list, Behaviour* behaviour) {
    // Only emptied here: a phase may be walking the list.
    size_t& slot = behaviour->*list.Slot;
    if (slot < list.Items.size() && list.Items[slot] == behaviour) {
        list.Items[slot] = nullptr;
        ++list.Removed;
    }
    slot = Behaviour::Unlisted;
}

void Runtime::CloseUp(List& list) {
    size_t kept = 0;
    for (Behaviour* b : list.Items) {
        if (!b) continue;
        b->*list.Slot = kept;
        list.Items[kept++] = b;
    }
    list.Items.resize(kept);
    list.Removed = 0;
}

void Runtime::Register(Behaviour* behaviour) { Enlist(_behaviours, behaviour); }

void Runtime::Unregister(Behaviour* behaviour) {
    for (List* list : {&_behaviours, &_fixedUpdates, &_updates, &_lateUpdates, &_guis, &_starting}) Delist(*list, behaviour);
}

void Runtime::LiveChanged(Behaviour* behaviour, bool live) {
    if (live && !behaviour->_started) Enlist(_starting, behaviour);
    if (!live) Delist(_starting, behaviour);
    for (auto phase : {BehaviourPhase::FixedUpdate, BehaviourPhase::Update, BehaviourPhase::LateUpdate, BehaviourPhase::OnGUI})
        PhaseChanged(behaviour, phase);
}

void Runtime::PhaseChanged(Behaviour* behaviour, BehaviourPhase phase) {
    const uint32_t bit = 1u << static_cast<uint32_t>(phase);
    List& list = PhaseList(phase);
    // Only the live behaviours that take part in a phase are in its list.
    if (!behaviour->IsActiveAndEnabled() || ((behaviour->_unused | behaviour->_steppedOut) & bit)) Delist(list, behaviour);
    else Enlist(list, behaviour);
}

void Runtime::CloseUpBehaviours() {
    for (List* list : {&_behaviours, &_fixedUpdates, &_updates, &_lateUpdates, &_guis, &_starting})
        if (list->Removed > 0) CloseUp(*list);
}

template <class F, class After>
void Runtime::ForEachLive(List& list, const char* what, F&& call, After&& after) {
    // Behaviours added during the walk join in the next phase; the list keeps its slots
    // until the walk ends, so one that leaves reads as empty for the rest of it.
    ++_walking;
    auto& items = list.Items;
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = items[i];
        if (!b || !b->IsActiveAndEnabled()) continue;
        try {
            call(*b);
        } catch (const std::exception& error) {
            // The behaviour may have destroyed itself on the way out.
            auto* owner = items[i] == b ? b->GetGameObject() : nullptr;
            Log::Error(Format("{0} of '{1}' failed", what, owner ? owner->Name() : std::string()), error);
        }
        // Only while it is still listed: one that left may be gone.
        if (items[i] == b) after(*b);
    }
    --_walking;
}

void Runtime::RunPhase(List& list, void (Behaviour::*phase)(), BehaviourPhase which, const char* what) {
    const uint32_t bit = 1u << static_cast<uint32_t>(which);
    ForEachLive(
        list, what, [&](Behaviour& b) { (b.*phase)(); },
        [&](Behaviour& b) {
            // Its call reached the empty base implementation: it has nothing to do in this phase.
            if (b._unused & bit) Delist(list, &b);
        });
}

void Runtime::RunPendingStarts() {
    if (_starting.Items.size() == _starting.Removed) return;
    ForEachLive(_starting, "Start", [this](Behaviour& b) {
        Delist(_starting, &b);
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
    RunPhase(_fixedUpdates, &Behaviour::FixedUpdate, BehaviourPhase::FixedUpdate, "FixedUpdate");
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
    RunPhase(_updates, &Behaviour::Update, BehaviourPhase::Update, "Update");
    _routines.Resume(RoutineScheduler::Phase::Frame, _frameCount, _fixedStepCount, _time);
    RunPhase(_lateUpdates, &Behaviour::LateUpdate, BehaviourPhase::LateUpdate, "LateUpdate");
    RunHooks(FrameSlot::Render, dt);
    RunPhase(_guis, &Behaviour::OnGUI, BehaviourPhase::OnGUI, "OnGUI");
    RunHooks(FrameSlot::GuiPass, dt);
    EndOfFrame();
    RunHooks(FrameSlot::Present, dt);
    _inFrame = false;
}

void Runtime::EndOfFrame() {
    _routines.Resume(RoutineScheduler::Phase::EndOfFrame, _frameCount, _fixedStepCount, _time);
    Scene::Current().EndOfFrame();
    _routines.Sweep();
    if (_walking == 0) CloseUpBehaviours();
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
    ForEachLive(_behaviours, "OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::SetPaused(bool paused) {
    ForEachLive(_behaviours, "OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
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
    _exitCode = 0;
}

void Runtime::Quit() {
    if (_quitting) return;
    _quitting = true;
    ForEachLive(_behaviours, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace cv
