/*
 * Fixes the shared friend command to the remove action; lookup and execution stay in the base
 * class.
 */
#pragma once
// "Model.Player.FriendRemoved" tells the outcome.
#include "app/friends/FriendActionCommand.h"

namespace cv {

class RemoveFriendCommand : public FriendActionCommand {
public:
    explicit RemoveFriendCommand(Injector& injector)
        : FriendActionCommand(injector, ActionType::RemoveFriend, "RemoveFriendCommand") {}
};

}  // namespace cv
