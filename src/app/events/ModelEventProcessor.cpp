/*
 * Matches the event's name in one chain of comparisons, where each branch sends the signals that
 * belong to that event. Control then runs on to AnnouncePartyStatus, which reads the current
 * game's party from the model and sends its status. The score, rules and menu branches return
 * early and so skip that last step. A name that matches no branch still reaches it. Apart from the
 * signals and the two optional services, the class keeps no state between events.
 */
#include "app/events/ModelEventProcessor.h"

#include "app/IMobileAppManager.h"
#include "app/scene/IPlayerCursors.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "base/Log.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"

namespace cv {

using Names = Model::Events;

// The signals are looked up once and kept for the life of the processor. The last two services are
// fetched with TryGet and tested for null before each use, so the processor also works where they
// are not bound.
ModelEventProcessor::ModelEventProcessor(Injector& injector)
    : _modelInitializedSignal(SignalOf<ModelInitializedSignal>(injector)),
      _suggestedServerAquiredSignal(SignalOf<SuggestedServerAquiredSignal>(injector)),
      _modelEmptySignal(SignalOf<ModelEmptySignal>(injector)),
      _gameStatusSignal(SignalOf<GameStatusChangedSignal>(injector)),
      _seatsRefreshedSignal(SignalOf<SeatsRefreshedSignal>(injector)),
      _showLoadingDialogSignal(SignalOf<ShowLoadingDialogSignal>(injector)),
      _loadingCompleteSignal(SignalOf<LoadingDialogCloseSignal>(injector)),
      _showSettingsDialogSignal(SignalOf<ShowSettingsDialogSignal>(injector)),
      _unloadResourcesSignal(SignalOf<ModelUnloadResourcesSignal>(injector)),
      _tableSettingsSetSignal(SignalOf<TableSettingsSetSignal>(injector)),
      _abandonGamePartySignal(SignalOf<AbandonGamePartySignal>(injector)),
      _notifyAbandonGamePartySignal(SignalOf<NotifyAbandonGamePartySignal>(injector)),
      _scoresChangedSignal(SignalOf<ScoresChangedSignal>(injector)),
      _showGameRulesSignal(SignalOf<ShowGameRulesSignal>(injector)),
      _startFailedSignal(SignalOf<StartFailedSignal>(injector)),
      _mobileAppManager(injector.TryGet<IMobileAppManager>()),
      _cursors(injector.TryGet<IPlayerCursors>()) {}

// Returns true on every path, for a null event and an unknown name too. For example,
// SeatsRefreshed in Game mode with a party present sends two signals in order: the seats signal,
// then the party status.
bool ModelEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) {
    if (!e) return true;
    const std::string_view name = e->Name();
    Model* model = e->Args();
    if (name == Names::ModelLoaded) {
        Log::Debug("ModelEventProcessor. Model loaded.");
        _modelInitializedSignal->Dispatch();
    } else if (name == Names::ModelLoadStart) {
        Log::Debug("ModelEventProcessor. Model load start.");
        // The dialog opened here is closed by the aborted branch when loading fails. The
        // ModelLoaded branch sends no close itself.
        _showLoadingDialogSignal->Dispatch();
    } else if (name == Names::ModelLoadAborted) {
        Log::Debug("ModelEventProcessor. Model load aborted.");
        // The loading dialog is closed first, so the failure message that follows does not have to
        // compete with it.
        _loadingCompleteSignal->Dispatch();
        // Nothing else would show it: the window would keep the start-up background.
        _startFailedSignal->Dispatch(std::string("The table could not be loaded from the web service."), true);
    } else if (name == Names::ModelEmpty) {
        Log::Debug("ModelEventProcessor. Model empty event. Unload model.");
        _modelEmptySignal->Dispatch();
    } else if (name == Names::ModelUnloadResources) {
        Log::Debug("ModelEventProcessor. Model unload resources.");
        // The pointers go before the unload signal, so its listeners run after the listed players'
        // pointers have been given up. An event without a model skips this step but still sends
        // the signal.
        if (_cursors && model)
            for (const auto& player : model->Players()) _cursors->DestroyForPlayer(player);
        _unloadResourcesSignal->Dispatch();
    } else if (name == Names::SeatsRefreshed) {
        Log::Debug("ModelEventProcessor. Seats update event");
        _seatsRefreshedSignal->Dispatch(model);
    } else if (name == Names::TableSettingsSet) {
        Log::Debug("ModelEventProcessor. Model table settings set.");
        _tableSettingsSetSignal->Dispatch();
    } else if (name == Names::PlayersScoreChanged) {
        // A score message can come before the table's party exists.
        // A party without scores shows an empty list.
        if (model && model->CurrentGame() && model->CurrentGame()->CurrentParty())
            _scoresChangedSignal->Dispatch(
                model->CurrentGame()->CurrentParty()->Scores().value_or(std::vector<GamePartyScore>{}));
        // Leaving here keeps a score change from also sending the party status, even when there
        // was no party to take scores from.
        return true;
    } else if (name == Names::ShowRules) {
        Log::Debug("ModelEventProcessor. Model show rules.");
        _showGameRulesSignal->Dispatch();
        return true;
    } else if (name == Names::GoToMenu) {
        Log::Debug("ModelEventProcessor. Model go to menu.");
        // Without the mobile shell the request has no effect, yet it still counts as handled.
        if (_mobileAppManager) _mobileAppManager->ShowMainMenu();
        return true;
    } else if (name == Names::ShowSettingsDialog) {
        Log::Debug("ModelEventProcessor. Show settings event");
        _showSettingsDialogSignal->Dispatch();
    } else if (name == Names::AbandonGame) {
        Log::Debug("ModelEventProcessor. Abandon game.");
        _abandonGamePartySignal->Dispatch();
    } else if (name == Names::NotifyAbandonGame) {
        Log::Debug("ModelEventProcessor. Notify abandon game.");
        _notifyAbandonGamePartySignal->Dispatch();
    } else if (name == Names::SuggestedServerAquired) {
        Log::Debug("<color=yellow>ModelEventProcessor. Model.Events.SuggestedServerAquired. </color>");
        _suggestedServerAquiredSignal->Dispatch();
    }
    // An event may carry no model. The shared instance stands in for it, because the call below
    // reads the pointer without testing it.
    AnnouncePartyStatus(*e, model ? model : &Model::Instance());
    return true;
}

// Expects a model that is not null. It compares nothing with the status sent before, so listeners
// get the same status again whenever another event passes through.
void ModelEventProcessor::AnnouncePartyStatus(const Event& e, Model* model) {
    if (model->Mode() != ModelMode::Game && model->Mode() != ModelMode::DemoGame) return;
    const auto& game = model->CurrentGame();
    if (game && game->CurrentParty()) {
        const GamePartyStatus status = game->CurrentParty()->Status();
        Log::Debug("Game status changed {0}", status);
        _gameStatusSignal->Dispatch(status);
    } else if (e.Name() == Names::ModelLoaded) {
        Log::Warn("Game party is null on model loaded");
    }
}

}  // namespace cv
