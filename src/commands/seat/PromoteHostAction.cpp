/*
 * Asks the web API to make a player the table's host, then records the change in the model and
 * announces it to the other clients. Execute starts the call and OnComplete takes the reply: it
 * merges the returned players first, sets the host's id and name next and sends the message last.
 */
#include "commands/seat/PromoteHostAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/seat/PromoteHostNotification.h"
#include "commands/frame/WebReply.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(PromoteHostAction::ApiResponse, Players)

PromoteHostAction::PromoteHostAction(std::shared_ptr<Player> player)
    : _player(std::move(player)) {
    if (!_player) throw ArgumentNullException("player");
}

void PromoteHostAction::Execute() {
    Log::Debug("Execute PromoteHostAction");
    auto* model = _player->Model();
    if (!model || !model->ContentId()) return;
    StartWebCall<ApiResponse>(ApiExtension::PromoteHost(*model->ContentId(), _player->Id()),
                              Format("Failed to delegate host. PlayerId: '{0}'", _player->Id()),
                              [player = _player](IWebClient&, const std::shared_ptr<ApiResponse>& reply) {
                                  // The callback holds the player through its own shared pointer,
                                  // so handling the reply does not depend on this action still
                                  // existing.
                                  OnComplete(reply, player);
                              });
}

void PromoteHostAction::OnComplete(const std::shared_ptr<ApiResponse>& reply, const std::shared_ptr<Player>& player) {
    if (!reply) {
        Log::Warn("Empty response for promote host request. PlayerId: '{0}'", player->Id());
        return;
    }
    Log::Debug("Player successfully  promoted to host. PlayerId: '{0}'", player->Id());
    auto* model = player->Model();
    if (!model) return;
    model->MergePlayers(reply->Players);
    model->SetHostUserId(player->Id());
    model->SetHostUserName(player->DisplayName());
    // Has to follow the host fields set above, because Notify returns without sending when the
    // player does not count as host yet.
    PromoteHostNotification::Instance()->Notify(player);
}

}  // namespace cv
