#pragma once
// The web calls of the commands: the reply read inside the completion handler, and the call
// started with its two handlers. A reply that cannot be read is the command's failure: it is
// logged at error level with the command's failure line and the parse error, and reads as no
// reply, so the command changes nothing. Include it in .cpp files only: it brings in the JSON
// library.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientResult.h"

namespace cv {

template <class T>
std::shared_ptr<T> ReadWebReply(IWebClient& client, std::string_view failureLine) {
    try {
        return client.Result<T>();
    } catch (const std::exception& error) {
        Log::Error(failureLine, error);
        return nullptr;
    }
}

// Starts the call (nothing for a null client). Its reply, read as T, goes to
// `onReply(client, reply)`; a failed call logs `failureLine` at error level with the web
// client's error and then runs `onFailed()`. The handlers hold what they capture until the
// call ends.
template <class T, class OnReply, class OnFailed>
void StartWebCall(const std::shared_ptr<IWebClient>& client, std::string failureLine, OnReply onReply,
                  OnFailed onFailed) {
    if (!client) return;
    client->AddOnComplete([failureLine, onReply = std::move(onReply)](IWebClient& sender) {
        onReply(sender, ReadWebReply<T>(sender, failureLine));
    });
    client->AddOnError([failureLine, onFailed = std::move(onFailed)](IWebClient& sender) {
        Log::Error(failureLine, sender.Error());
        onFailed();
    });
    client->Execute();
}

template <class T, class OnReply>
void StartWebCall(const std::shared_ptr<IWebClient>& client, std::string failureLine, OnReply onReply) {
    StartWebCall<T>(client, std::move(failureLine), std::move(onReply), [] {});
}

}  // namespace cv
