/*
 * Writes position and rotation into the player's cursor and then notifies, in this order because
 * Notify takes only the player and reads the pose back from that cursor.
 */
#include "commands/element/MoveCursorAction.h"

#include "base/Errors.h"
#include "commands/element/MoveCursorNotification.h"
#include "model/players/Player.h"

namespace cv {

MoveCursorAction::MoveCursorAction(std::shared_ptr<Player> player, Vector3 position, Vector3 rotation)
    : _player(std::move(player)), _position(position), _rotation(rotation) {
    if (!_player) throw ArgumentNullException("player");
}

void MoveCursorAction::Execute() {
    _player->Cursor().SetPosition(_position);
    _player->Cursor().SetRotation(_rotation);
    MoveCursorNotification::Instance()->Notify(_player);
}

}  // namespace cv
