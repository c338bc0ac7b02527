/*
 * Has the web API reset a table's party and acts on the answer. Execute hands the call the model
 * pointer and table id by value, so OnAnswer needs nothing from the command itself. OnAnswer
 * checks the answer and the model's state, reloads the table, and then gives the reset's time to
 * ResetGamePartyNotification, which carries it to the other clients.
 */
#include "commands/party/ResetGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/party/ResetGamePartyNotification.h"
#include "commands/frame/WebReply.h"
#include "model/Config.h"
#include "model/Model.h"
#include "service/web/ApiExtension.h"

namespace cv {

namespace {
void OnAnswer(Model* model, int64_t tableId, const std::shared_ptr<BaseGamePartyAction::ApiResponse>& answer) {
    Log::Debug("Reset game party by table: '{0}'", tableId);
    if (!answer || static_cast<int64_t>(answer->GameTableId) != tableId) return;
    const auto mode = model->Mode();
    // Game and mode are tested when the answer is handled, since the model may have changed after
    // the call was started; if so, neither a reload nor a notice follows.
    if (!model->CurrentGame() || (mode != ModelMode::Game && mode != ModelMode::DemoGame)) return;
    // The reload brings the new party; the answer's is not used.
    model->ReloadCurrentTable();
    ResetGamePartyNotification::Instance()->Notify(model, answer->StatusModificationTimeUtc);
}
}  // namespace

ResetGamePartyAction::ResetGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {}

void ResetGamePartyAction::Execute() {
    if (!_model) return;
    Log::Debug("Execute ResetGamePartyAction");
    if (Config::Instance().IsMobile() && _model->Mode() == ModelMode::Demo) {
        _model->ReloadCurrentTable();
        return;
    }
    StartWebCall<ApiResponse>(ApiExtension::ResetGameParty(_tableId),
                              Format("Failed to reset game party. TableId: '{0}'", _tableId),
                              [model = _model, tableId = _tableId](IWebClient&, std::shared_ptr<ApiResponse> answer) {
                                  OnAnswer(model, tableId, answer);
                              });
}

}  // namespace cv
