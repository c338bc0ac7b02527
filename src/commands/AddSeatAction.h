#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/SeatActionBase.h"

namespace cv {

class Seat;

// Adds a seat to the table (locally in Setup mode).
class AddSeatAction : public SeatActionBase {
public:
    explicit AddSeatAction(std::shared_ptr<Seat> seat);
    void Execute() override;
};

}  // namespace cv
