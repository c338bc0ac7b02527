/*
 * Fetches one user from the web API and adds it to the model. Execute packs what the handlers need
 * into a shared Request, registers both handlers and starts the client; OnComplete then joins the
 * player, runs the follow-up commands and updates the turn control, in that order. A failed or
 * unreadable reply stops before all three.
 */
#include "commands/presence/LoadPlayerAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/Model.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonRecord.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(LoadPlayerAction::ApiResponse, User)

// What the request's handlers need once the action itself is gone.
struct LoadPlayerAction::Request {
    int64_t PlayerId;
    // Not owned: the model must still exist when the reply arrives.
    Model* Target;
    std::vector<std::shared_ptr<IAction>> Actions;
};

LoadPlayerAction::LoadPlayerAction(int64_t playerId, Model* model, std::vector<std::shared_ptr<IAction>> actions)
    : _playerId(playerId), _model(model), _actions(std::move(actions)) {
    if (!_model) throw ArgumentNullException("model");
}

void LoadPlayerAction::Execute() {
    auto client = ApiExtension::PlayerById(_playerId);
    if (!client) return;
    // The list of actions is copied, not moved, so the command keeps its own and can be executed
    // again.
    auto request = std::make_shared<Request>(Request{_playerId, _model, _actions});
    client->AddOnComplete([request](IWebClient& sender) { OnComplete(sender, *request); });
    client->AddOnError([request](IWebClient& sender) {
        Log::Error(Format("Failed to load player. Id: '{0}'", request->PlayerId), sender.Error());
    });
    client->Execute();
}

void LoadPlayerAction::OnComplete(IWebClient& client, const Request& request) {
    Log::Debug("Loading player: '{0}'", request.PlayerId);
    std::shared_ptr<ApiResponse> reply;
    try {
        reply = client.Result<ApiResponse>();
    } catch (const std::exception& e) {
        // An unreadable reply is a failed load: the player stays unknown, no follow-up runs.
        Log::Error(Format("Failed to load player. Id: '{0}'", request.PlayerId), e);
        return;
    }
    if (reply && reply->User) {
        const auto& user = *reply->User;
        request.Target->JoinPlayer(user.Id, user.DisplayName, user.AvatarUri(), nullptr, 0);
        Log::Debug("Player loaded. Id: '{0}'", user.Id);
    } else {
        Log::Warn("Player not found.  Id: '{0}'", request.PlayerId);
    }
    // Runs after JoinPlayer, so a follow-up can already find the new player in the model. Empty
    // slots are skipped.
    for (const auto& action : request.Actions)
        if (action) action->Execute();
    // Comes last, so it works on the model as the join and the follow-ups left it.
    request.Target->UpdateTurnControl();
}

}  // namespace cv
