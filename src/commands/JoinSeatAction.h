#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Seat;

// The current player takes the seat (locally in hot-seat play).
class JoinSeatAction : public IAction {
public:
    explicit JoinSeatAction(std::shared_ptr<Seat> seat);
    ActionType Type() const override { return ActionType::JoinSeat; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _seat;
};

}  // namespace cv
