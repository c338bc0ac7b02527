/*
 * Runs the abandon call to the web API and, only once it succeeds, queues the local event and then
 * notifies the other players. A failure therefore leaves both the table and its peers untouched.
 */
#include "commands/party/AbandonGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/party/AbandonGamePartyNotification.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "service/web/ApiExtension.h"

namespace cv {

AbandonGamePartyAction::AbandonGamePartyAction(Model* model, int64_t tableId) : _model(model), _tableId(tableId) {}

// The handlers capture copies rather than `this`, so the action may be gone when the call ends;
// the model must still exist then.
void AbandonGamePartyAction::Execute() {
    if (!_model) return;
    auto client = ApiExtension::AbandonGameParty(_tableId);
    if (!client) return;
    // The answer is not read: the call's success is the abandon.
    client->AddOnComplete([model = _model, tableId = _tableId](IWebClient&) {
        Log::Debug("Abandon game party. TableId: '{0}'", tableId);
        EventManager::Instance().Queue(std::make_shared<Model::Events::AbandonGameEvent>(model));
        AbandonGamePartyNotification::Instance()->Notify(model);
    });
    client->AddOnError([tableId = _tableId](IWebClient& sender) {
        Log::Error(Format("Failed to abandon game party. TableId: '{0}'", tableId), sender.Error());
    });
    client->Execute();
}

}  // namespace cv
