#pragma once
#include <memory>

#include "commands/seat/SeatActionBase.h"

namespace cv {

class Seat;

// Asks the web API to shuffle the table's seats (in every mode).
class ShuffleTableSeatsAction : public SeatActionBase {
public:
    explicit ShuffleTableSeatsAction(std::shared_ptr<Seat> seat);
    void Execute() override;
};

}  // namespace cv
