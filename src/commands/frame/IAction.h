#pragma once
#include "commands/frame/ActionType.h"

namespace cv {

// A menu, seat, party or load command: built with its arguments, run once with `Execute`.
// A command reports its outcome through model events and log lines; a refused command does
// nothing.
class IAction {
public:
    virtual ~IAction() = default;
    virtual ActionType Type() const = 0;
    virtual void Execute() = 0;
};

}  // namespace cv
