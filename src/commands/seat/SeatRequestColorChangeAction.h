/*
 * Declares an action that asks for a seat's colour change by event, without carrying any new
 * colour itself.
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

// Queues "Model.Seats.RequestColorChange" for the seat.
class SeatRequestColorChangeAction : public IAction {
public:
    explicit SeatRequestColorChangeAction(std::shared_ptr<Seat> seat);
    ActionType Type() const override { return ActionType::RequestSeatColorChange; }
    void Execute() override;

private:
    // Held as shared, so the seat outlives the wait before Execute.
    std::shared_ptr<Seat> _seat;
};

}  // namespace cv
