#pragma once
// Turns the model's life-cycle events into signals for the interface and the client-mode
// steps, and in the game modes re-announces the party status after every event but the
// score, rules and menu ones.
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class AbandonGamePartySignal;
class GameStatusChangedSignal;
class IMobileAppManager;
class IPlayerCursors;
class Injector;
class LoadingDialogCloseSignal;
class Model;
class ModelEmptySignal;
class ModelInitializedSignal;
class ModelUnloadResourcesSignal;
class NotifyAbandonGamePartySignal;
class ScoresChangedSignal;
class SeatsRefreshedSignal;
class ShowGameRulesSignal;
class StartFailedSignal;
class ShowLoadingDialogSignal;
class ShowSettingsDialogSignal;
class SuggestedServerAquiredSignal;
class TableSettingsSetSignal;

class ModelEventProcessor : public TypedEventProcessor<Model*> {
public:
    explicit ModelEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model*>>& e) override;

private:
    void AnnouncePartyStatus(const Event& e, Model* model);

    std::shared_ptr<ModelInitializedSignal> _modelInitializedSignal;
    std::shared_ptr<SuggestedServerAquiredSignal> _suggestedServerAquiredSignal;
    std::shared_ptr<ModelEmptySignal> _modelEmptySignal;
    std::shared_ptr<GameStatusChangedSignal> _gameStatusSignal;
    std::shared_ptr<SeatsRefreshedSignal> _seatsRefreshedSignal;
    std::shared_ptr<ShowLoadingDialogSignal> _showLoadingDialogSignal;
    std::shared_ptr<LoadingDialogCloseSignal> _loadingCompleteSignal;
    std::shared_ptr<ShowSettingsDialogSignal> _showSettingsDialogSignal;
    std::shared_ptr<ModelUnloadResourcesSignal> _unloadResourcesSignal;
    std::shared_ptr<TableSettingsSetSignal> _tableSettingsSetSignal;
    std::shared_ptr<AbandonGamePartySignal> _abandonGamePartySignal;
    std::shared_ptr<NotifyAbandonGamePartySignal> _notifyAbandonGamePartySignal;
    std::shared_ptr<ScoresChangedSignal> _scoresChangedSignal;
    std::shared_ptr<ShowGameRulesSignal> _showGameRulesSignal;
    std::shared_ptr<StartFailedSignal> _startFailedSignal;
    // Optional: a run without the mobile shell has no menu to go back to.
    std::shared_ptr<IMobileAppManager> _mobileAppManager;
    // The table scene's pointers of the other players; none before the scene is bound.
    std::shared_ptr<IPlayerCursors> _cursors;
};

}  // namespace cv
