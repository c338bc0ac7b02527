/*
 * Sends one web request per call for a table and passes the returned ids on by signal. Execute
 * only builds the request, attaches the handler and starts it; parsing, logging and dispatch
 * happen in the handler, which captures the signal and not the command.
 */
#include "app/friends/GetFriendsByTableCommand.h"

#include <string>

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "service/json/JsonRecord.h"
#include "service/web/ApiExtension.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(GetFriendsByTableCommand::ApiResponse, Friends)

GetFriendsByTableCommand::GetFriendsByTableCommand(Injector& injector)
    : _domainModel(injector.Get<Model>().get()), _setFriendsByTableSignal(SignalOf<SetFriendsByTableSignal>(injector)) {}

void GetFriendsByTableCommand::Execute(int64_t tableId) {
    if (!_domainModel->CurrentPlayer()) return;
    Log::Info("GetFriendsByTableCommand: Execute");
    auto request = ApiExtension::GetFriends(tableId);
    // The request keeps itself until it has answered; the signal is all the answer needs.
    request->AddOnComplete([signal = _setFriendsByTableSignal](IWebClient& client) {
        std::shared_ptr<ApiResponse> reply;
        try {
            reply = client.Result<ApiResponse>();
        } catch (const std::exception& error) {
            Log::Error("GetFriendsByTableCommand: the friends reply is unreadable", error);
            return;
        }
        // A result can be null without a throw, and the loop below would dereference it.
        if (!reply) return;
        std::vector<int32_t> friends;
        for (int32_t id : reply->Friends) {
            friends.push_back(id);
            Log::Info("GetFriendsByTableCommand: My friends by this table are: " + std::to_string(id));
        }
        if (!friends.empty()) signal->Dispatch(friends);
    });
    // Started last, so that the handler is in place before an answer can come.
    request->Execute();
}

}  // namespace cv
