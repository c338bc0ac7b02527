/*
 * Sends the final scores of a table's party to the web API and hands the reply to the base class,
 * which sets up the party and spreads the change. Nothing is altered locally until the reply
 * arrives.
 */
#include "commands/party/ConfirmFinishGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/WebReply.h"
#include "model/Model.h"
#include "service/web/ApiExtension.h"

namespace cv {

ConfirmFinishGamePartyAction::ConfirmFinishGamePartyAction(Model* model, int64_t tableId,
                                                           std::vector<GamePartyScore> scores)
    : BaseGamePartyAction(model, tableId, ActionType::ConfirmFinishGame), _scores(std::move(scores)) {}

void ConfirmFinishGamePartyAction::Execute() {
    Log::Debug("Execute ConfirmFinishGamePartyAction");
    auto mode = _model ? _model->Mode() : ModelMode::Undefined;
    // Modes other than these three, and a null model, end here without a call and without running
    // the failure callback.
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return;
    StartWebCall<ApiResponse>(
        ApiExtension::ConfirmFinishGameParty(_tableId, _scores),
        Format("Failed to confirm finish game party. TableId: '{0}'", _tableId),
        [model = _model, tableId = _tableId](IWebClient&, std::shared_ptr<ApiResponse> answer) {
            Log::Debug("Confirm finish game party by table: '{0}', status: '{1}'", tableId,
                       answer ? answer->Status : GamePartyStatus::Unknown);
            ProccessSucceed(model, tableId, answer);
        },
        [onFailed = _onFailed] {
            // The callback was copied into the handler, so it can run after the command is gone;
            // it may be unset.
            if (onFailed) onFailed();
        });
}

}  // namespace cv
