/*
 * Refuses a null player at construction with ArgumentNullException; Execute writes a debug line
 * and leaves the player as it is.
 */
#include "commands/PromoteHostAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

PromoteHostAction::PromoteHostAction(std::shared_ptr<Player> player)
    : _player(std::move(player)) {
    if (!_player) throw ArgumentNullException("player");
}

void PromoteHostAction::Execute() { Log::Debug("Execute PromoteHostAction"); }

}  // namespace cv
