/*
 * Takes a party back into play through the web API and brings the local model in line with the
 * answer. OnAnswer replaces the party, queues the status event, copies the turn's times and
 * finally tells the other clients through ChangeGameStatusNotification. The table itself is not
 * rebuilt, so the existing game and turn control objects are updated in place.
 */
#include "commands/party/ResumeGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/table/BaseTableAction.h"
#include "commands/party/ChangeGameStatusNotification.h"
#include "commands/frame/WebReply.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/events/ModelEvents.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/web/ApiExtension.h"

namespace cv {

namespace {
void OnAnswer(Model* model, int64_t tableId, const std::shared_ptr<BaseTableAction::ApiResponse>& answer) {
    Log::Debug("Resume game party by table: '{0}'", tableId);
    // Read before InitializeParty puts the answer's status in place; afterwards the old status
    // would be gone and the notice could not name the change.
    const GamePartyStatus oldStatus = BaseGamePartyAction::CurrentStatus(model);
    if (!answer || static_cast<int64_t>(answer->GameTableId) != tableId || !model || !model->CurrentGame()) return;
    auto game = model->CurrentGame();
    game->InitializeParty(answer->GamePartyId, answer->Status, answer->StatusModificationTimeUtc, answer->Scores);
    EventManager::Instance().Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(game));
    // An answer without a turn state has no times to copy: the turn keeps its own and the
    // others are told of no paused time.
    const auto& answerState = answer->TurnbasedStateInfo;
    auto turnControl = model->TurnControl();
    if (answerState && turnControl && turnControl->State()) {
        // Both times belong together: the moment the current player's turn was last changed and
        // the seconds spent paused. With 90 paused seconds in the answer, the turn state takes 90
        // and the notice below sends 90 too, so this client and the others count from the same
        // figures.
        turnControl->State()->CurrentPlayerModificationTime = answerState->CurrentPlayerModificationTime;
        turnControl->State()->OnPauseTotalSeconds = answerState->OnPauseTotalSeconds;
    }
    ChangeGameStatusNotification::Instance()->Notify(model, oldStatus, answer->Status, answer->StatusModificationTimeUtc,
                                                     answerState ? answerState->OnPauseTotalSeconds : 0);
}
}  // namespace

ResumeGamePartyAction::ResumeGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {}

void ResumeGamePartyAction::Execute() {
    Log::Debug("Execute ResumeGamePartyAction");
    StartWebCall<BaseTableAction::ApiResponse>(
        ApiExtension::StartGameParty(_tableId), Format("Failed to resume game party. TableId: '{0}'", _tableId),
        [model = _model, tableId = _tableId](IWebClient&, std::shared_ptr<BaseTableAction::ApiResponse> answer) {
            OnAnswer(model, tableId, answer);
        });
}

}  // namespace cv
