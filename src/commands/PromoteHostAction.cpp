#include "commands/PromoteHostAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

PromoteHostAction::PromoteHostAction(std::shared_ptr<Player> player)
    : _player(std::move(player)) {
    if (!_player) throw ArgumentNullException("player");
}

void PromoteHostAction::Execute() { Log::Debug("Execute PromoteHostAction"); }

}  // namespace cv
