#pragma once
// The other players' pointers on the table, as the application layer reaches them; the table
// scene implements it (the application layer names no scene type).
#include <memory>

#include "app/scene/NetworkCursorState.h"

namespace cv {

class Player;
class Seat;

class IPlayerCursors {
public:
    virtual ~IPlayerCursors() = default;
    // The picture of a player's pointer; nothing for the local player or one without a
    // pointer.
    virtual void SetStateForPlayer(const std::shared_ptr<Player>& player, NetworkCursorState state) = 0;
    // The player's pointer, in the colour of the seat (of the player's own seat without one).
    virtual void CreateForPlayer(const std::shared_ptr<Player>& player, const std::shared_ptr<Seat>& seat) = 0;
    virtual void DestroyForPlayer(const std::shared_ptr<Player>& player) = 0;
};

}  // namespace cv
