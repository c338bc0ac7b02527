/*
 * Execute starts the add-friend web request through FriendRequest, which later queues
 * FriendAddedEvent or FriendNotAddedEvent with the user id.
 */
#include "commands/presence/AddFriendAction.h"

#include "commands/presence/FriendRequest.h"
#include "model/events/ModelEvents.h"
#include "service/web/ApiExtension.h"

namespace cv {

AddFriendAction::AddFriendAction(int64_t userId)
    : _userId(userId) {
}

void AddFriendAction::Execute() {
    // The last two texts are kept as views until the reply, so pass string literals.
    FriendRequest::Start<Model::Events::FriendAddedEvent, Model::Events::FriendNotAddedEvent>(ApiExtension::AddFriend(_userId), _userId,
                                                                       "AddFriendAction", "add");
}

}  // namespace cv
