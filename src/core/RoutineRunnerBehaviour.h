#pragma once
#include <functional>
#include <vector>

#include "engine/runtime/Behaviour.h"

namespace cv {

// The component behind the routine runner: its routines, and the fixed-step functions it
// calls in registration order. A failing function is logged and ends that step's pass: the
// later ones skip that step only.
class RoutineRunnerBehaviour final : public Behaviour {
public:
    std::vector<std::function<void()>> FixedUpdateActions;

protected:
    void FixedUpdate() override;
};

}  // namespace cv
