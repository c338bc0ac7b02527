#include "commands/RemoveFriendAction.h"

#include "commands/FriendRequest.h"
#include "model/ModelEvents.h"
#include "service/ApiExtension.h"

namespace cv {

RemoveFriendAction::RemoveFriendAction(int64_t userId)
    : _userId(userId) {
}

void RemoveFriendAction::Execute() {
    FriendRequest::Start<Model::Events::FriendRemovedEvent, Model::Events::FriendNotRemovedEvent>(ApiExtension::RemoveFriend(_userId), _userId,
                                                                       "RemoveFriendAction", "remove");
}

}  // namespace cv
