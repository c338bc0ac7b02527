/*
 * Asks the web API to remove a friend and reports the outcome through the event queue. Completion
 * queues FriendRemovedEvent and an error queues FriendNotRemovedEvent, both with the user id. If
 * no client is created, neither event is queued.
 */
#include "commands/RemoveFriendAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/EventManager.h"
#include "model/ModelEvents.h"
#include "service/ApiExtension.h"
#include "service/IWebClient.h"

namespace cv {

RemoveFriendAction::RemoveFriendAction(int64_t userId)
    : _userId(userId) {
}

void RemoveFriendAction::Execute() {
    auto client = ApiExtension::RemoveFriend(_userId);
    if (!client) return;
    // The reply is not read and no friend list is kept: the interface follows the events.
    client->AddOnComplete([userId = _userId](IWebClient&) {
        Log::Debug("RemoveFriendAction complete: FriendId: '{0}'", userId);
        EventManager::Instance().Queue(std::make_shared<Model::Events::FriendRemovedEvent>(userId));
    });
    // The id is captured by value, so the event can be built without the action.
    client->AddOnError([userId = _userId](IWebClient& sender) {
        EventManager::Instance().Queue(std::make_shared<Model::Events::FriendNotRemovedEvent>(userId));
        Log::Error(Format("Failed to remove friend. FriendId: '{0}'", userId), sender.Error());
    });
    client->Execute();
}

}  // namespace cv
