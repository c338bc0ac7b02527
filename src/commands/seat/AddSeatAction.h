#pragma once
#include <memory>

#include "commands/seat/SeatActionBase.h"

namespace cv {

class Seat;

// Adds a seat to the table: locally in Setup mode, through the web API at a table.
class AddSeatAction : public SeatActionBase {
public:
    explicit AddSeatAction(std::shared_ptr<Seat> seat);
    void Execute() override;
};

}  // namespace cv
