/*
 * Turns each dispatch of a bound signal into one or more runs and drives their commands to the
 * end. Fire copies the binding's steps into a single run for a sequence, or one run per step
 * otherwise, and keeps the runs in _runs. A run advances in Next until a command stays retained;
 * when that command ends, CommandEnded picks the run up again. Finished then drops the run and,
 * after the last one, removes a one-time binding.
 */
#include "platform/compose/CommandBinder.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"

namespace cv {

// One dispatch's way through the commands of a binding: all of them for a sequence, one
// for a binding whose commands run side by side.
class CommandBinder::Run : public ICommandRun, public std::enable_shared_from_this<Run> {
public:
    Run(CommandBinder& binder, std::shared_ptr<BindingData> binding, std::vector<Step> steps,
        std::shared_ptr<const void> payload)
        : _binder(binder), _binding(std::move(binding)), _steps(std::move(steps)), _payload(std::move(payload)) {}

    void Next() {
        // Finish takes this run out of _runs, so this reference keeps the members valid until Next
        // returns.
        auto self = shared_from_this();
        while (_next < _steps.size()) {
            const Step& step = _steps[_next];
            std::shared_ptr<Command> command;
            try {
                command = step.Make(_binder._injector);
                // The link is weak because the run owns the command through _current; a strong one
                // would be a cycle.
                command->AttachRun(weak_from_this());
                _current = command;
                _executing = true;
                step.Execute(*command, _payload.get());
                _executing = false;
            } catch (const std::exception& error) {
                // The command is still null here when Make itself threw.
                Abandon(command);
                Log::Error("Command " + step.Name + " of " + _binding->SignalName + " failed", error);
                return Finish();
            } catch (...) {
                Abandon(command);
                Log::Error("Command " + step.Name + " of " + _binding->SignalName + " failed");
                return Finish();
            }
            if (!Settle(*command)) return;
        }
        Finish();
    }

    // With steps A and B, a retained A makes Next return with _next at 0. A's later Release
    // arrives here, Settle moves _next to 1, and Next runs B.
    void CommandEnded(Command& command) override {
        // Ends during Execute are read when Execute returns.
        if (_executing || _current.get() != &command) return;
        auto self = shared_from_this();
        if (Settle(command)) Next();
    }

private:
    // What the ended or returned command means for the run: true to go on with the next one.
    bool Settle(Command& command) {
        switch (command.State()) {
            case CommandState::Retained:
                // _current and _next stay as they are, so the later end is matched to this same
                // step.
                return false;
            case CommandState::Failed:
                _current.reset();
                Log::Warn("Command " + _steps[_next].Name + " of " + _binding->SignalName + " failed");
                Finish();
                return false;
            case CommandState::RetainedForLife:
                // Must come before _current is reset, which could otherwise drop the last
                // reference.
                _binder._forLife.push_back(_current);
                break;
            // Still Running after Execute means the command never asked to wait, so it counts as
            // done.
            case CommandState::Running:
            case CommandState::Released:
                break;
        }
        _current.reset();
        ++_next;
        return true;
    }

    // Detaches a command that threw, so that a Release it calls later cannot reach this run.
    void Abandon(const std::shared_ptr<Command>& command) {
        _executing = false;
        if (command) command->AttachRun({});
        _current.reset();
    }

    void Finish() {
        // ActiveRuns must drop exactly once per run.
        if (_finished) return;
        _finished = true;
        _binder.Finished(shared_from_this(), _binding);
    }

    CommandBinder& _binder;
    std::shared_ptr<BindingData> _binding;
    std::vector<Step> _steps;
    // Shared by all runs of a dispatch and kept here, because a later step may execute long after
    // the dispatch returned.
    std::shared_ptr<const void> _payload;
    size_t _next = 0;
    std::shared_ptr<Command> _current;
    bool _executing = false;
    bool _finished = false;
};

CommandBinder::~CommandBinder() {
    // The listeners capture this binder by plain pointer, and a signal may outlive it.
    for (const auto& binding : _bindings) binding->SignalObject->RemoveListener(binding->Listener);
}

void CommandBinder::Fire(const std::shared_ptr<BindingData>& binding, std::shared_ptr<const void> payload) {
    if (binding->Once) {
        if (binding->Spent) return;
        // Set before any command runs, so a command that dispatches the same signal again does not
        // start the binding twice.
        binding->Spent = true;
    }
    std::vector<std::vector<Step>> runs;
    if (binding->InSequence) {
        // A sequence without steps still gets one run, which finishes at once.
        runs.emplace_back();
        for (const auto& step : binding->Steps) runs.back().push_back(step);
    } else {
        for (const auto& step : binding->Steps) runs.push_back({step});
    }
    std::vector<std::shared_ptr<Run>> started;
    for (auto& steps : runs) {
        auto run = std::make_shared<Run>(*this, binding, std::move(steps), payload);
        // All runs are counted before the first starts. With three side-by-side commands the count
        // reaches 3; counting one by one, a first command that finished at once would bring it
        // back to 0 and remove a one-time binding early.
        ++binding->ActiveRuns;
        _runs.insert(run);
        started.push_back(run);
    }
    // Without runs, Finished is never called, so the binding has to go here.
    if (started.empty() && binding->Once) Remove(binding);
    for (auto& run : started) run->Next();
}

void CommandBinder::Finished(const std::shared_ptr<Run>& run, const std::shared_ptr<BindingData>& binding) {
    _runs.erase(run);
    if (--binding->ActiveRuns == 0 && binding->Once) Remove(binding);
}

void CommandBinder::Unbind(std::type_index signal) {
    // Remove erases from _bindings, so the loop walks a copy.
    auto bindings = _bindings;
    for (const auto& binding : bindings)
        if (binding->SignalType == signal) Remove(binding);
}

void CommandBinder::Remove(const std::shared_ptr<BindingData>& binding) {
    auto it = std::find(_bindings.begin(), _bindings.end(), binding);
    // Already gone when a command of a one-time binding unbound its own signal.
    if (it == _bindings.end()) return;
    binding->SignalObject->RemoveListener(binding->Listener);
    _bindings.erase(it);
}

}  // namespace cv
