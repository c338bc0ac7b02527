#pragma once
// A command whose whole work is to dispatch the signal S: the signal's listener (as a rule a
// window's mediator) does the rest. Each such command is one line deriving from this.
#include <memory>

#include "app/signals/SignalOf.h"
#include "platform/compose/Command.h"
#include "platform/compose/Injector.h"

namespace cv {

template <class S>
class DispatchSignalCommand : public Command {
public:
    explicit DispatchSignalCommand(Injector& injector) : _signal(SignalOf<S>(injector)) {}
    void Execute() { _signal->Dispatch(); }

private:
    std::shared_ptr<S> _signal;
};

}  // namespace cv
