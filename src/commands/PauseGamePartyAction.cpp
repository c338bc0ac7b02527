/*
 * Asks the web API to pause the party of one table. A completed call is parsed into an ApiResponse
 * and passed to ProccessSucceed with the model; a failed one is logged. Both handlers must be
 * attached before client->Execute() starts the request.
 */
#include "commands/PauseGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/WebReply.h"
#include "service/ApiExtension.h"

namespace cv {

PauseGamePartyAction::PauseGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {}

void PauseGamePartyAction::Execute() {
    Log::Debug("Execute PauseGamePartyAction");
    auto client = ApiExtension::PauseGameParty(_tableId);
    if (!client) return;
    // The captures are copies, so the handler does not need the action itself to still exist when
    // the reply comes.
    client->AddOnComplete([model = _model, tableId = _tableId](IWebClient& sender) {
        Log::Debug("Pause game party by table: '{0}'", tableId);
        ProccessSucceed(model, tableId,
                        ReadWebReply<ApiResponse>(sender, Format("Failed to pause game party. TableId: '{0}'", tableId)));
    });
    client->AddOnError([tableId = _tableId](IWebClient& sender) {
        Log::Error(Format("Failed to pause game party. TableId: '{0}'", tableId), sender.Error());
    });
    client->Execute();
}

}  // namespace cv
