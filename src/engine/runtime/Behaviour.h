#pragma once
// A component the frame loop drives: the per-frame, fixed-step, late, GUI and application
// callbacks, and the routines it runs. Callbacks reach only behaviours that are enabled on
// an object active in the hierarchy. A behaviour's routines end when it is destroyed or its
// object leaves the active hierarchy; disabling the behaviour alone keeps them running.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace cv {

class Runtime;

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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // The immediate-mode GUI pass.
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    void Attached() override;
    void Detached() override;
    void Deactivated() override;

    bool _started = false;
    bool _registered = false;
    // The behaviour's place in the frame loop's list, kept by the Runtime.
    size_t _slot = 0;
};

}  // namespace cv
