#pragma once
// Runs routines and fixed-step functions for objects that are not engine components.
#include <functional>

#include "engine/runtime/Routine.h"

namespace cv {

class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
    // Does nothing: routines end by a running flag of their own (the event pump's).
    virtual void StopCoroutine(const RoutineHandle& routine) = 0;
    virtual void StopAllCoroutines() = 0;
    // Calls `function` on every fixed step from now on, after the functions registered
    // before it. It cannot be removed.
    virtual void RegisterForFixedUpdate(std::function<void()> function) = 0;
};

}  // namespace cv
