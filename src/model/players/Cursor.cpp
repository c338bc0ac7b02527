/*
 * Forwards pointer moves to the move command at a limited rate.
 */
#include "model/players/Cursor.h"

#include "commands/element/MoveCursorAction.h"
#include "model/players/Player.h"
#include "model/Utils.h"

namespace cv {

void Cursor::Move(const Vector3& position, const Vector3& rotation) {
    int32_t now = Utils::CurrentMilliseconds();
    if (Utils::ElapsedMilliseconds(_lastSent, now) < MinSendIntervalMs) return;
    if (!_player) return;
    MoveCursorAction(_player->shared_from_this(), position, rotation).Execute();
    // Stamped only after a send, so dropped moves don't push the next one back.
    _lastSent = now;
}

}  // namespace cv
