#pragma once
// The request of the add-friend and remove-friend commands: the reply is not read and no
// friend list is kept; the interface follows the queued events.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Format.h"
#include "base/Log.h"
#include "model/events/EventManager.h"
#include "service/web/IWebClient.h"

namespace cv {

class FriendRequest {
public:
    // Starts the request; its completion queues `Done`, its failure `Failed` (both with the
    // user id). `command` names the command in the completion line, `verb` the failed step.
    template <class Done, class Failed>
    static void Start(const std::shared_ptr<IWebClient>& client, int64_t userId, std::string_view command,
                      std::string_view verb) {
        if (!client) return;
        client->AddOnComplete([userId, command](IWebClient&) {
            Log::Debug(Format("{0} complete: FriendId: '{1}'", command, userId));
            EventManager::Instance().Queue(std::make_shared<Done>(userId));
        });
        client->AddOnError([userId, verb](IWebClient& sender) {
            EventManager::Instance().Queue(std::make_shared<Failed>(userId));
            Log::Error(Format("Failed to {0} friend. FriendId: '{1}'", verb, userId), sender.Error());
        });
        client->Execute();
    }
};

}  // namespace cv
