/*
 * Starts a party over on the master and passes the wish on from any other client. Execute consults
 * the guard window kept by the RestartGamePartyNotification singleton, opens it, and picks a path
 * by the model's mode. The demo path rebuilds the table on the spot, while the demo game path
 * needs two steps: finish the party, then start one when the finished status arrives.
 * GameStatusChangedProcessor joins those steps by waiting on the event bus.
 */
#include "commands/party/RestartGamePartyAction.h"

#include "base/Log.h"
#include "commands/party/ConfirmFinishGamePartyAction.h"
#include "commands/party/RestartGamePartyNotification.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"

namespace cv {

bool RestartGamePartyAction::GameStatusChangedProcessor::Process(const std::shared_ptr<Event>& e) {
    auto changed = std::dynamic_pointer_cast<Model::Events::GameStatusChangedEvent>(e);
    auto party = changed && changed->Args() ? changed->Args()->CurrentParty() : nullptr;
    // An event of another type, one without a party or one with an unfinished party leaves the
    // processor waiting. The null test covers a call that comes after the command has run or been
    // cancelled.
    if (!party || party->Status() != GamePartyStatus::Finished || !_chainedAction) return true;
    // Moved out first because Cancel clears the field. Leaving the bus before Execute also means
    // that status events caused by the new start find nothing left to run.
    auto chained = std::move(_chainedAction);
    Cancel();
    chained->Execute();
    return true;
}

void RestartGamePartyAction::GameStatusChangedProcessor::Cancel() {
    _chainedAction.reset();
    EventManager::Instance().Unsubscribe(shared_from_this());
}

RestartGamePartyAction::RestartGamePartyAction(Model* model, int64_t tableId) : StartGamePartyAction(model, tableId) {}

void RestartGamePartyAction::Execute() {
    if (!_model) return;
    auto& guard = *RestartGamePartyNotification::Instance();
    auto current = _model->CurrentPlayer();
    const bool master = current && current->IsMaster();
    Log::Debug("Execute RestartGamePartyAction | CurrentPlayer.IsMaster <color=red>{0}</color> | is _inProcess "
               "<color=red>{1}</color>",
               master, guard.InProcess());
    if (!master) {
        guard.Notify(_model);
        return;
    }
    if (guard.InProcess()) return;
    // Opened before the restart begins, so a request that arrives while it is under way already
    // finds InProcess true.
    guard.StartProcessTimer();
    switch (_model->Mode()) {
        case ModelMode::Demo:
            RestartDemo();
            break;
        case ModelMode::DemoGame:
            RestartDemoGame();
            break;
        default:
            StartGamePartyAction::Execute();
            break;
    }
}

void RestartGamePartyAction::RestartDemo() {
    // Without a kept description there is nothing to build; the guard window still runs.
    auto description = LastResponse;
    if (!description) return;
    Log::Debug("Restart game party by table: '{0}'", TableId());
    if (!ProcessContained(description, TableId())) return;
    Log::Debug("Model loaded by game party: '{0}'", TableId());
    auto& events = EventManager::Instance();
    events.Queue(std::make_shared<Model::Events::ModelLoadedEvent>(_model, _model->CurrentPlayer()));
    if (auto game = _model->CurrentGame()) events.Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(game));
}

void RestartGamePartyAction::RestartDemoGame() {
    // The chained command is a plain start, not another restart: a restart would meet the guard
    // window opened by Execute and return while it is still open.
    auto processor =
        std::make_shared<GameStatusChangedProcessor>(std::make_shared<StartGamePartyAction>(_model, TableId()));
    // Subscribed before the finish is executed, so that its status event cannot be missed.
    EventManager::Instance().Subscribe(processor, Model::Events::GameStatusChanged);
    ConfirmFinishGamePartyAction finish(_model, TableId(), {});
    // A finish that failed must not start a party at some later, unrelated finish.
    finish.SetOnFailed([weak = std::weak_ptr<GameStatusChangedProcessor>(processor)] {
        if (auto p = weak.lock()) p->Cancel();
    });
    finish.Execute();
}

}  // namespace cv
