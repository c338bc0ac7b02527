/*
 * Fetches the player's action for the stored type at each call, so a command built before a player
 * exists works once there is one.
 */
#include "app/friends/FriendActionCommand.h"

#include <string>

#include "base/Log.h"
#include "commands/frame/IAction.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"

namespace cv {

// The name is kept as a bare pointer, so it must outlive the command.
FriendActionCommand::FriendActionCommand(Injector& injector, ActionType type, const char* name)
    : _domainModel(injector.Get<Model>().get()), _type(type), _name(name) {}

void FriendActionCommand::Execute(int64_t friendId) {
    const auto& player = _domainModel->CurrentPlayer();
    if (!player) return;
    Log::Info(std::string(_name) + ": Execute");
    if (auto action = player->GetFriendAction(_type, friendId)) action->Execute();
}

}  // namespace cv
