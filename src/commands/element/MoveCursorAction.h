#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "service/records/Vector3.h"

namespace cv {

class Player;

// Stores the player's cursor and sends it to the other players.
class MoveCursorAction {
public:
    MoveCursorAction(std::shared_ptr<Player> player, Vector3 position, Vector3 rotation);
    void Execute();

private:
    std::shared_ptr<Player> _player;
    Vector3 _position;
    Vector3 _rotation;
};

}  // namespace cv
