#pragma once
#include <memory>

#include "commands/seat/SeatActionBase.h"

namespace cv {

class Seat;

// Removes a seat with an empty hand from a table of more than 2 seats: locally in Setup
// mode, through the web API at a table.
class RemoveSeatAction : public SeatActionBase {
public:
    explicit RemoveSeatAction(std::shared_ptr<Seat> seat);
    void Execute() override;
};

}  // namespace cv
