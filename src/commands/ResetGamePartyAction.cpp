/*
 * Resets a table's party, either by reloading the table locally or through the web API. After a
 * matching web reply the model reloads its table and the reset notification is sent. The model is
 * captured as a plain pointer, so it must outlive the request.
 */
#include "commands/ResetGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/ResetGamePartyNotification.h"
#include "commands/WebReply.h"
#include "model/Config.h"
#include "model/Model.h"
#include "service/ApiExtension.h"

namespace cv {

namespace {
void OnComplete(IWebClient& client, Model* model, int64_t tableId) {
    Log::Debug("Reset game party by table: '{0}'", tableId);
    auto answer = ReadWebReply<BaseGamePartyAction::ApiResponse>(
        client, Format("Failed to reset game party. TableId: '{0}'", tableId));
    // An unreadable reply, or one that names another table than the one asked for, changes
    // nothing.
    if (!answer || static_cast<int64_t>(answer->GameTableId) != tableId) return;
    const auto mode = model->Mode();
    // The mode is read when the reply arrives, because the model may have left the game since the
    // request was sent.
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
    // A demo on a mobile device is reset by the reload alone, with no web request and no
    // notification.
    if (Config::Instance().IsMobile() && _model->Mode() == ModelMode::Demo) {
        _model->ReloadCurrentTable();
        return;
    }
    auto client = ApiExtension::ResetGameParty(_tableId);
    if (!client) return;
    client->AddOnComplete([model = _model, tableId = _tableId](IWebClient& sender) { OnComplete(sender, model, tableId); });
    client->AddOnError([tableId = _tableId](IWebClient& sender) {
        Log::Error(Format("Failed to reset game party. TableId: '{0}'", tableId), sender.Error());
    });
    client->Execute();
}

}  // namespace cv
