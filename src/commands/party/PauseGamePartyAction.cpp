/*
 * Asks the web API to pause a table's party and changes nothing locally until the reply comes. The
 * base class then sets up the party from the reply, tells the other clients and queues the event,
 * which names no initiator because none is passed.
 */
#include "commands/party/PauseGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/WebReply.h"
#include "service/web/ApiExtension.h"

namespace cv {

PauseGamePartyAction::PauseGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {}

void PauseGamePartyAction::Execute() {
    Log::Debug("Execute PauseGamePartyAction");
    StartWebCall<ApiResponse>(ApiExtension::PauseGameParty(_tableId),
                              Format("Failed to pause game party. TableId: '{0}'", _tableId),
                              [model = _model, tableId = _tableId](IWebClient&, std::shared_ptr<ApiResponse> answer) {
                                  Log::Debug("Pause game party by table: '{0}'", tableId);
                                  ProccessSucceed(model, tableId, answer);
                              });
}

}  // namespace cv
