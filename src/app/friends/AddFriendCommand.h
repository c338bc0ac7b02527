#pragma once
// "Model.Player.FriendAdded" or "Model.Player.FriendNotAdded" tells the outcome.
#include "app/friends/FriendActionCommand.h"

namespace cv {

class AddFriendCommand : public FriendActionCommand {
public:
    explicit AddFriendCommand(Injector& injector)
        : FriendActionCommand(injector, ActionType::AddFriend, "AddFriendCommand") {}
};

}  // namespace cv
