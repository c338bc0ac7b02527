/*
 * Execute starts the remove-friend web request through FriendRequest, which later queues
 * FriendRemovedEvent or FriendNotRemovedEvent with the user id; both texts must outlive the
 * request, as literals do.
 */
#include "commands/presence/RemoveFriendAction.h"

#include "commands/presence/FriendRequest.h"
#include "model/events/ModelEvents.h"
#include "service/web/ApiExtension.h"

namespace cv {

RemoveFriendAction::RemoveFriendAction(int64_t userId)
    : _userId(userId) {
}

void RemoveFriendAction::Execute() {
    FriendRequest::Start<Model::Events::FriendRemovedEvent, Model::Events::FriendNotRemovedEvent>(ApiExtension::RemoveFriend(_userId), _userId,
                                                                       "RemoveFriendAction", "remove");
}

}  // namespace cv
