/*
 * Hands routines and fixed-step functions to one behaviour component, created by the constructor.
 */
#include "core/RoutineRunner.h"

#include "engine/scene/GameObject.h"

namespace cv {

RoutineRunner::RoutineRunner(const std::shared_ptr<GameObject>& contextView)
    : _mb(contextView->AddComponent<RoutineRunnerBehaviour>()) {}

RoutineHandle RoutineRunner::StartCoroutine(Routine routine) { return _mb->StartRoutine(std::move(routine)); }

void RoutineRunner::StopAllCoroutines() { _mb->StopAllRoutines(); }

// A function added during a fixed step waits for the next one.
void RoutineRunner::RegisterForFixedUpdate(std::function<void()> function) {
    _mb->FixedUpdateActions.push_back(std::move(function));
}

}  // namespace cv
