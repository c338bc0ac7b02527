#pragma once
// A command: made by the container when its signal fires, it runs `Execute` (with the
// signal's payload when it declares one) and is done when `Execute` returns. A command that
// waits for asynchronous work calls `Retain()` and later `Release()` (the sequence goes on)
// or `Fail()` (the sequence stops). `RetainForLife()` keeps the command for the life of the
// application while its sequence goes on at once. A command that throws fails its sequence.
#include <memory>

namespace cv {

class Command;

enum class CommandState { Running, Retained, Released, Failed, RetainedForLife };

// The sequence a command runs in, as the command sees it.
class ICommandRun {
public:
    virtual ~ICommandRun() = default;
    virtual void CommandEnded(Command& command) = 0;
};

class Command : public std::enable_shared_from_this<Command> {
public:
    virtual ~Command() = default;

    void Retain();
    void Release();
    void Fail();
    void RetainForLife();

    CommandState State() const { return _state; }
    bool IsRetained() const { return _state == CommandState::Retained; }

    // Set by the command binder before `Execute` runs.
    void AttachRun(std::weak_ptr<ICommandRun> run) { _run = std::move(run); }

private:
    void End(CommandState state);

    CommandState _state = CommandState::Running;
    std::weak_ptr<ICommandRun> _run;
};

}  // namespace cv
