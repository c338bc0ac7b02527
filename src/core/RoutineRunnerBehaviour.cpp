#include "core/RoutineRunnerBehaviour.h"

#include <exception>

#include "base/Log.h"

namespace cv {

void RoutineRunnerBehaviour::FixedUpdate() {
    // By index: a function may register another, which then runs from the next step.
    size_t count = FixedUpdateActions.size();
    for (size_t i = 0; i < count; ++i) {
        try {
            if (FixedUpdateActions[i]) FixedUpdateActions[i]();
        } catch (const std::exception& error) {
            Log::Error("A fixed-step function failed; the step's later functions are skipped", error);
            return;
        }
    }
}

}  // namespace cv
