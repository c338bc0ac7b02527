#include "commands/AddFriendAction.h"

#include "commands/FriendRequest.h"
#include "model/ModelEvents.h"
#include "service/ApiExtension.h"

namespace cv {

AddFriendAction::AddFriendAction(int64_t userId)
    : _userId(userId) {
}

void AddFriendAction::Execute() {
    FriendRequest::Start<Model::Events::FriendAddedEvent, Model::Events::FriendNotAddedEvent>(ApiExtension::AddFriend(_userId), _userId,
                                                                       "AddFriendAction", "add");
}

}  // namespace cv
