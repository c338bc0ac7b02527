#pragma once
// A component the frame loop drives: the per-frame, fixed-step, late, GUI and application
// callbacks, and the routines it runs. Callbacks reach only behaviours that are enabled on
// an object active in the hierarchy. A behaviour's routines end when it is destroyed or its
// object leaves the active hierarchy; disabling the behaviour alone keeps them running.
//
// The frame loop visits in each phase only the behaviours that do something in it: one whose
// call of a phase reaches the empty implementation here (it does not override it) leaves
// that phase for good, and a behaviour may step out of a phase while it has nothing to do
// there (SetTakesPart). An override need not, and must not, call the empty one here.
#include <cstddef>
#include <cstdint>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace cv {

class Runtime;

// The phases of the frame that call each behaviour.
enum class BehaviourPhase : int32_t { FixedUpdate = 0, Update = 1, LateUpdate = 2, OnGUI = 3 };

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Starts a routine on this behaviour; it runs at once up to its first wait. On an
    // inactive object nothing starts (logged) and the handle reads as done.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();

protected:
    Behaviour() = default;

    // Once, before the first update or fixed step after the behaviour became active.
    virtual void Start() {}
    virtual void FixedUpdate() { Unused(BehaviourPhase::FixedUpdate); }
    virtual void Update() { Unused(BehaviourPhase::Update); }
    virtual void LateUpdate() { Unused(BehaviourPhase::LateUpdate); }
    // The immediate-mode GUI pass.
    virtual void OnGUI() { Unused(BehaviourPhase::OnGUI); }
    // Whether the frame loop calls the behaviour in a phase (true unless stepped out, or found
    // not to override it); a behaviour back in a phase is called after those that stayed.
    void SetTakesPart(BehaviourPhase phase, bool takesPart);
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    static constexpr size_t Unlisted = static_cast<size_t>(-1);
    void Attached() override;
    void Detached() override;
    void Deactivated() override;
    void LiveChanged(bool live) override;
    void Unused(BehaviourPhase phase) { _unused |= 1u << static_cast<uint32_t>(phase); }

    bool _started = false;
    bool _registered = false;
    // The phases it was found not to override, and those it stepped out of.
    uint32_t _unused = 0;
    uint32_t _steppedOut = 0;
    // The behaviour's places in the frame loop's lists, kept by the Runtime: all of them, each
    // phase's, and the one of those waiting to start.
    size_t _slot = Unlisted;
    size_t _fixedUpdateSlot = Unlisted, _updateSlot = Unlisted, _lateUpdateSlot = Unlisted, _guiSlot = Unlisted;
    size_t _startSlot = Unlisted;
};

}  // namespace cv
