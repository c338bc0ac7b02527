#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Seat;

// The seat's player (or, with `self`, the current player) leaves the seat.
class LeaveSeatAction : public IAction {
public:
    LeaveSeatAction(bool forced, std::shared_ptr<Seat> seat, bool self);
    ActionType Type() const override { return ActionType::LeaveSeat; }
    void Execute() override;

private:
    bool _forced;
    std::shared_ptr<Seat> _seat;
    bool _self;
};

}  // namespace cv
