/*
 * Starts a party through the web API and rebuilds the table from the answer. Execute announces the
 * load where the mode calls for it and starts the call; OnAnswer notes the old status, tells the
 * other clients, rebuilds, sets the turn's and party's times, and queues the events. The failure
 * handler queues the aborted load instead. OnAnswer's order matters, because the rebuild replaces
 * the state from which the old status is read.
 */
#include "commands/party/StartGamePartyAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/party/BaseGamePartyAction.h"
#include "commands/party/ChangeGameStatusNotification.h"
#include "commands/frame/WebReply.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/events/ModelEvents.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/web/ApiExtension.h"

namespace cv {

namespace {
void QueueStatusChanged(Model* model) {
    if (auto game = model->CurrentGame())
        EventManager::Instance().Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(game));
}
void QueueLoaded(Model* model) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadedEvent>(model, model->CurrentPlayer()));
}
}  // namespace

StartGamePartyAction::StartGamePartyAction(Model* model, int64_t tableId) : BaseTableAction(model, false), _tableId(tableId) {}

void StartGamePartyAction::Execute() {
    if (!_model) return;
    Log::Debug("Execute StartGamePartyAction");
    // An online table gets no load start event here; the other modes do, and the loaded or aborted
    // event ends it.
    if (_model->Mode() != ModelMode::Game)
        EventManager::Instance().Queue(std::make_shared<Model::Events::ModelLoadStartEvent>(_model, _model->CurrentPlayer()));
    StartWebCall<ApiResponse>(
        ApiExtension::StartGameParty(_tableId), Format("Failed to start game party. TableId: '{0}'", _tableId),
        [model = _model, tableId = _tableId](IWebClient&, std::shared_ptr<ApiResponse> answer) {
            OnAnswer(answer, model, tableId);
        },
        [model = _model] {
            EventManager::Instance().Queue(
                std::make_shared<Model::Events::ModelLoadAbortedEvent>(model, model->CurrentPlayer()));
        });
}

void StartGamePartyAction::OnAnswer(const std::shared_ptr<ApiResponse>& answer, Model* model, int64_t tableId) {
    Log::Debug("Start game party by table: '{0}'", tableId);
    const bool hasParty = model->CurrentGame() && model->CurrentGame()->CurrentParty();
    // No party yet counts as Awaiting. A first start answered with Playing is thus reported as
    // Awaiting to Playing, which also meets the condition for restarting the turn's time below.
    const GamePartyStatus oldStatus = hasParty ? BaseGamePartyAction::CurrentStatus(model) : GamePartyStatus::Awaiting;
    if (answer && static_cast<int64_t>(answer->GameTableId) == tableId) {
        const GamePartyStatus status = answer->Status;
        const DateTime modified = answer->StatusModificationTimeUtc;
        ChangeGameStatusNotification::Instance()->Notify(model, oldStatus, status, modified, 0);
        // OnAnswer is static and has no command to work on, so a temporary BaseTableAction does
        // the rebuild.
        BaseTableAction(model, false).ProcessContained(answer, tableId);
        // Fetched after the rebuild, so that the turn state changed below is the one now in use.
        auto turnControl = model->TurnControl();
        // The turn's time begins now just for a fresh start. From Paused to Playing, for instance,
        // the time that came with the description stays.
        if (oldStatus == GamePartyStatus::Awaiting && status == GamePartyStatus::Playing && turnControl &&
            turnControl->State() && turnControl->IsMakingTurn())
            turnControl->State()->CurrentPlayerModificationTime = DateTime::UtcNow();
        // Time and status are written onto the party as it stands after the rebuild, before the
        // events that make listeners look at it.
        if (auto game = model->CurrentGame(); game && game->CurrentParty()) {
            game->CurrentParty()->SetStatusModificationTimeUtc(modified);
            game->CurrentParty()->SetStatus(status);
        }
        QueueLoaded(model);
        if (oldStatus != status) QueueStatusChanged(model);
    }
    // Reached with or without a matching answer, so the turn control is updated and the status
    // event queued even when nothing was rebuilt.
    Log::Debug("Model loaded by game table: '{0}'", tableId);
    if (model->Mode() != ModelMode::Game) QueueLoaded(model);
    QueueStatusChanged(model);
    model->UpdateTurnControl(TurnActionSource::Unknown);
}

}  // namespace cv
