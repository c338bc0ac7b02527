#pragma once
#include <memory>

#include "core/IRoutineRunner.h"
#include "core/RoutineRunnerBehaviour.h"

namespace cv {

class GameObject;

// The one routine runner of the application: its routines and fixed-step functions live on
// a behaviour it adds to the application context's object, and end with it.
class RoutineRunner final : public IRoutineRunner {
public:
    explicit RoutineRunner(const std::shared_ptr<GameObject>& contextView);

    RoutineHandle StartCoroutine(Routine routine) override;
    void StopCoroutine(const RoutineHandle& routine) override {}
    void StopAllCoroutines() override;
    void RegisterForFixedUpdate(std::function<void()> function) override;

    const std::shared_ptr<RoutineRunnerBehaviour>& Behaviour() const { return _mb; }

private:
    std::shared_ptr<RoutineRunnerBehaviour> _mb;
};

}  // namespace cv
