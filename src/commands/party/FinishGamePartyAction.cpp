/*
 * Finishes a party in two stages. When the setup has a finish mode, the local party moves to
 * Scoring before the web call starts; the reply then goes through the base class, while a failure
 * puts the earlier status back. Each local switch queues a status event, so listeners hear of the
 * undo as well.
 */
#include "commands/party/FinishGamePartyAction.h"

#include <optional>

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/WebReply.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "service/web/ApiExtension.h"

namespace cv {

namespace {
bool InPlay(const Model* model) {
    auto mode = model ? model->Mode() : ModelMode::Undefined;
    return mode == ModelMode::Game || mode == ModelMode::Demo || mode == ModelMode::DemoGame;
}
void QueueChanged(Model* model, const std::shared_ptr<Game>& game) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(game, model->CurrentPlayer()));
}
}  // namespace

FinishGamePartyAction::FinishGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {}

void FinishGamePartyAction::Execute() {
    Log::Debug("Execute FinishGamePartyAction");
    if (!InPlay(_model)) return;
    // The status before the local switch to Scoring, put back when the call fails.
    std::optional<GamePartyStatus> prevStatus;
    // Only the local preview depends on the setup and the party; without them the web call is
    // still made and prevStatus stays empty.
    auto setup = _model->Setup();
    auto game = _model->CurrentGame();
    if (setup && setup->FinishMode != GameFinishMode::None && game && game->CurrentParty()) {
        prevStatus = game->CurrentParty()->Status();
        game->CurrentParty()->SetStatus(GamePartyStatus::Scoring);
        QueueChanged(_model, game);
    }
    StartWebCall<ApiResponse>(
        ApiExtension::FinishGameParty(_tableId), Format("Failed to finish game party. TableId: '{0}'", _tableId),
        [model = _model, tableId = _tableId](IWebClient&, std::shared_ptr<ApiResponse> answer) {
            Log::Debug("Finish game party by table: '{0}', status: '{1}'", tableId,
                       answer ? answer->Status : GamePartyStatus::Unknown);
            // The finisher's own client opens the scoring screen too, for its own player.
            ProccessSucceed(model, tableId, answer, model->CurrentPlayer());
        },
        [model = _model, prevStatus] {
            // Empty means that Execute switched nothing, so there is nothing to undo. If Playing
            // was replaced by Scoring, Playing is restored here.
            if (!prevStatus) return;
            // The game is looked up again because it may have changed or gone while the call was
            // out.
            if (auto current = model->CurrentGame(); current && current->CurrentParty()) {
                current->CurrentParty()->SetStatus(*prevStatus);
                QueueChanged(model, current);
            }
        });
}

}  // namespace cv
