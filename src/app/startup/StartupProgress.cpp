#include "app/startup/StartupProgress.h"

#include "base/Format.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "engine/runtime/Runtime.h"

namespace cv {

void StartupProgress::Watch(const std::shared_ptr<IRoutineRunner>& runner, int stepCount) {
    _stepCount = stepCount;
    runner->StartCoroutine(Check(shared_from_this()));
}

void StartupProgress::Begin(const std::string& name, const std::shared_ptr<Command>& command) {
    ++_step;
    _name = name;
    _steps.push_back(name);
    _command = command;
    _startedAt = Runtime::Instance().Time();
    _reportedSlow = false;
    _threw = false;
}

Routine StartupProgress::Check(std::shared_ptr<StartupProgress> self) {
    while (self->CheckNow(Runtime::Instance().Time())) co_yield Wait::NextFrame();
}

bool StartupProgress::CheckNow(double now) {
    if (_step == 0) return true;
    const auto& command = _command;
    // A step that released itself started the next one at once; so a step that is no longer
    // retained while no later one began has failed (or was the last).
    // A step that threw is over even when it had retained itself before it threw.
    const bool running = !_threw && command && command->State() == CommandState::Retained;
    if (running) {
        if (!_reportedSlow && now - _startedAt >= StepTimeLimit) {
            _reportedSlow = true;
            Log::Error(Format("Start-up step {0} ({1}) has not finished after {2} s: the later steps wait for it. "
                              "The client keeps running.",
                              _step, _name, StepTimeLimit));
        }
        return true;
    }
    const bool failed = _threw || !command || command->State() == CommandState::Failed;
    _command.reset();
    if (_step >= _stepCount && !failed) {
        _completed = true;
        return false;
    }
    _stopped = true;
    Log::Error(Format("Start-up stopped at step {0} ({1}), which failed: the later steps do not run. "
                      "The client keeps running without them.",
                      _step, _name));
    if (_onStopped) _onStopped(_name);
    return false;
}

}  // namespace cv
