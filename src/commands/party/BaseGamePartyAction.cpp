/*
 * Turns a web reply about a table's party into local state and news: the current game's party is
 * set up from the reply, the other clients are told the new status, and a status event is queued
 * here. The commands hand their replies to ProccessSucceed with the table id they captured when
 * the call started.
 */
#include "commands/party/BaseGamePartyAction.h"

#include "commands/party/ChangeGameStatusNotification.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(BaseGamePartyAction::ApiResponse, GameTableId, GamePartyId, Status, StatusModificationTimeUtc, Scores)

BaseGamePartyAction::BaseGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : _model(model), _tableId(tableId), _actionType(type) {}

GamePartyStatus BaseGamePartyAction::CurrentStatus(const Model* model) {
    auto game = model ? model->CurrentGame() : nullptr;
    auto party = game ? game->CurrentParty() : nullptr;
    return party ? party->Status() : GamePartyStatus::Unknown;
}

void BaseGamePartyAction::ProccessSucceed(Model* model, int64_t tableId, const std::shared_ptr<ApiResponse>& answer,
                                          const std::shared_ptr<Player>& initiator) {
    // Read before InitializeParty puts the reply's status in place, since the notice depends on
    // the pair: Frozen to Playing is a resume, Unknown to Playing a start.
    const GamePartyStatus oldStatus = CurrentStatus(model);
    if (!answer || static_cast<int64_t>(answer->GameTableId) != tableId || !model || !model->CurrentGame()) return;
    auto game = model->CurrentGame();
    game->InitializeParty(answer->GamePartyId, answer->Status, answer->StatusModificationTimeUtc, answer->Scores);
    ChangeGameStatusNotification::Instance()->Notify(model, oldStatus, answer->Status, answer->StatusModificationTimeUtc,
                                                     0);
    EventManager::Instance().Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(game, initiator));
}

}  // namespace cv
