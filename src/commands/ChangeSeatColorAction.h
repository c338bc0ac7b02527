#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"
#include "service/SeatColor.h"

namespace cv {

class Seat;

// Changes the seat's colour (swapped locally in Setup mode).
class ChangeSeatColorAction : public IAction {
public:
    ChangeSeatColorAction(std::shared_ptr<Seat> seat, SeatColor newColor);
    ActionType Type() const override { return ActionType::ChangeSeatColor; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _seat;
    SeatColor _newColor;
    SeatColor _oldColor;
};

}  // namespace cv
