#pragma once
// Watches the start-up sequence step by step, so that a step which fails or never releases
// itself is named in the log: the sequence stops there (later steps do not run) and the
// client keeps running without the rest of its start-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "base/TypeNames.h"
#include "platform/compose/Command.h"
#include "platform/compose/Injector.h"

namespace cv {

class IRoutineRunner;

class StartupProgress : public std::enable_shared_from_this<StartupProgress> {
public:
    // A step that has not released itself after this long is reported once.
    static constexpr float StepTimeLimit = 60.0f;

    // Starts watching the steps on the runner's frames; `stepCount` steps make the whole
    // sequence.
    void Watch(const std::shared_ptr<IRoutineRunner>& runner, int stepCount);
    // Called by each step as it starts, and by a step whose Execute threw.
    void Begin(const std::string& name, const std::shared_ptr<Command>& command);
    void Threw() { _threw = true; }
    // Called once with the step's name when the sequence stops at a step that failed.
    void OnStopped(std::function<void(const std::string& step)> stopped) { _onStopped = std::move(stopped); }

    int CurrentStep() const { return _step; }
    const std::string& CurrentName() const { return _name; }
    // The names of the steps begun so far, in order.
    const std::vector<std::string>& Steps() const { return _steps; }
    bool Completed() const { return _completed; }
    bool Stopped() const { return _stopped; }

private:
    static Routine Check(std::shared_ptr<StartupProgress> self);
    // False once the watch is over.
    bool CheckNow(double now);

    int _stepCount = 0;
    int _step = 0;
    std::string _name;
    std::vector<std::string> _steps;
    // Held until the next step begins, so its end state can still be read.
    std::shared_ptr<Command> _command;
    bool _threw = false;
    double _startedAt = 0;
    bool _reportedSlow = false;
    bool _completed = false;
    bool _stopped = false;
    std::function<void(const std::string&)> _onStopped;
};

// A step of the start-up sequence: the command C, announcing itself to the progress first.
template <class C>
class StartupStep : public C {
public:
    // A step that cannot be made is the step at which the sequence stops.
    explicit StartupStep(Injector& injector) try : C(injector), _progress(injector.Get<StartupProgress>()) {
    } catch (...) {
        if (auto progress = injector.TryGet<StartupProgress>()) progress->Begin(ShortTypeName<C>(), nullptr);
    }
    void Execute() {
        auto progress = _progress.lock();
        if (progress) progress->Begin(ShortTypeName<C>(), this->shared_from_this());
        try {
            C::Execute();
        } catch (...) {
            if (progress) progress->Threw();
            throw;
        }
    }

private:
    // Weak: the progress holds the step it watches.
    std::weak_ptr<StartupProgress> _progress;
};

}  // namespace cv
