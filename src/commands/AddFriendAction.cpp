/*
 * Sends a friend request to the web service and turns its outcome into a queued event, added or
 * not added.
 */
#include "commands/AddFriendAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/EventManager.h"
#include "model/ModelEvents.h"
#include "service/ApiExtension.h"
#include "service/IWebClient.h"

namespace cv {

AddFriendAction::AddFriendAction(int64_t userId)
    : _userId(userId) {
}

void AddFriendAction::Execute() {
    auto client = ApiExtension::AddFriend(_userId);
    // The handlers copy the user id rather than hold the command, so they stay valid after it is
    // destroyed. They are attached before the request starts, so no outcome precedes them.
    if (!client) return;
    // The reply is not read and no friend list is kept: the interface follows the events.
    client->AddOnComplete([userId = _userId](IWebClient&) {
        Log::Debug("AddFriendAction complete: FriendId: '{0}'", userId);
        EventManager::Instance().Queue(std::make_shared<Model::Events::FriendAddedEvent>(userId));
    });
    client->AddOnError([userId = _userId](IWebClient& sender) {
        EventManager::Instance().Queue(std::make_shared<Model::Events::FriendNotAddedEvent>(userId));
        Log::Error(Format("Failed to add friend. FriendId: '{0}'", userId), sender.Error());
    });
    client->Execute();
}

}  // namespace cv
