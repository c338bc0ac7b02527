/*
 * Declares an action that is given one seat at construction and passes it on in an event when
 * executed.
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

// Queues "Model.Seats.UpdateDefaultCamera" for the seat.
class SeatRequestCameraUpdateAction : public IAction {
public:
    explicit SeatRequestCameraUpdateAction(std::shared_ptr<Seat> seat);
    ActionType Type() const override { return ActionType::RequestSeatCameraUpdate; }
    void Execute() override;

private:
    // Shared ownership keeps the seat alive until Execute.
    std::shared_ptr<Seat> _seat;
};

}  // namespace cv
