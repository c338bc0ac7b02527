#pragma once
#include <memory>

#include "commands/seat/SeatActionBase.h"

namespace cv {

class Seat;

// Asks the web API to shuffle the players over the table's seats (in every mode).
class ShuffleTablePlayersAction : public SeatActionBase {
public:
    explicit ShuffleTablePlayersAction(std::shared_ptr<Seat> seat);
    void Execute() override;
};

}  // namespace cv
