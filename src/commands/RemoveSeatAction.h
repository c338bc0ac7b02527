#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/SeatActionBase.h"

namespace cv {

class Seat;

// Removes an empty seat from a table of more than 2 seats (locally in Setup mode).
class RemoveSeatAction : public SeatActionBase {
public:
    explicit RemoveSeatAction(std::shared_ptr<Seat> seat);
    void Execute() override;
};

}  // namespace cv
