#pragma once
// The context of a player-menu request: the seat whose slot was pressed and the local player
// who asks. Either may be none; a menu then offers only what the seat actions give.
#include <memory>

namespace cv {

class Player;
class Seat;

struct PlayerMenuData {
    PlayerMenuData(std::shared_ptr<Seat> targetSeat, std::shared_ptr<Player> currentPlayer)
        : TargetSeat(std::move(targetSeat)), CurrentPlayer(std::move(currentPlayer)) {}

    std::shared_ptr<Seat> TargetSeat;
    std::shared_ptr<Player> CurrentPlayer;
};

}  // namespace cv
