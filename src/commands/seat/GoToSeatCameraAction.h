/*
 * Declares a command that requests a camera move through an event, holding the seat from
 * construction until Execute runs.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Seat;

// Queues "Model.Seats.GoToDefaultCamera" for the seat.
class GoToSeatCameraAction : public IAction {
public:
    explicit GoToSeatCameraAction(std::shared_ptr<Seat> seat);
    ActionType Type() const override { return ActionType::GoToSeatDefaultCamera; }
    void Execute() override;

private:
    // Never null, since the constructor throws on a null seat.
    std::shared_ptr<Seat> _seat;
};

}  // namespace cv
