/*
 * Compares the party's status with the one kept from the previous event and turns the transition
 * into signals, sounds and model changes. What an event does therefore depends on the events
 * before it, above all on whether scoring was under way. Without a game or a current party nothing
 * happens, and the kept status stays as it was.
 */
#include "app/events/GameStatusChangedEventProcessor.h"

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/audio/IAudioManager.h"
#include "core/settings/Settings.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"

namespace cv {

GameStatusChangedEventProcessor::GameStatusChangedEventProcessor(Injector& injector)
    : _gameStatusSignal(SignalOf<GameStatusChangedSignal>(injector)),
      _showFinishScreenPanelSignal(SignalOf<ShowFinishScreenPanelSignal>(injector)),
      _minimizeScoringScreenSignal(SignalOf<MinimizeScoringScreenSignal>(injector)),
      _audioManager(injector.TryGet<IAudioManager>()),
      _localSettings(injector.TryGet<Settings>()),
      _domainModel(injector.Get<Model>().get()) {}

bool GameStatusChangedEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Game>>>& e) {
    Log::Info("GameStatusChangedEventProcessor: Process");
    const auto& game = e ? e->Args() : nullptr;
    if (!game || !game->CurrentParty()) {
        Log::Debug("Game party is null");
        return true;
    }
    const GamePartyStatus status = game->CurrentParty()->Status();
    const GamePartyStatus previous = _previousStatus;
    const auto play = [this](SystemSounds sound) {
        if (_audioManager) _audioManager->PlaySystemSound(sound);
    };

    // Scoring and Finished have their own handling below. Any other status is passed on at each
    // event, even when it has not changed.
    if (status != GamePartyStatus::Scoring && status != GamePartyStatus::Finished) {
        _minimizeScoringScreenSignal->Dispatch();
        _gameStatusSignal->Dispatch(status);
    }
    // Going from Playing straight to Finished sends this status signal and no finish panel. Going
    // from Playing through Scoring to Finished sends the panel signal below instead, and no
    // Finished status.
    if (status == GamePartyStatus::Finished &&
        (previous == GamePartyStatus::Playing || previous == GamePartyStatus::Unknown))
        _gameStatusSignal->Dispatch(GamePartyStatus::Finished);
    if (previous == GamePartyStatus::Scoring && status != GamePartyStatus::Scoring) {
        if (status == GamePartyStatus::Finished) {
            _showFinishScreenPanelSignal->Dispatch(-1);
        } else {
            // Scoring was left without finishing, for instance back to Playing: the scoring master
            // is cleared and the interface made visible again.
            _domainModel->ClearScoringMaster();
            if (_localSettings) _localSettings->SetIsInterfaceVisible(true);
        }
    }
    if (status == GamePartyStatus::Scoring) {
        play(SystemSounds::Scoring);
        // The sound plays for each Scoring event, but the panel signal needs the initiator's id
        // and is left out when there is none.
        if (const auto& initiator = e->InitiatedBy()) {
            _showFinishScreenPanelSignal->Dispatch(initiator->Id());
            Log::Info("GameStatusChangedEventProcessor: ShowScoringScreenSignal disaptched e.InitiatedBy.Id " +
                      std::to_string(initiator->Id()));
        } else {
            Log::Info("GameStatusChangedEventProcessor: e.InitiatedBy is null ");
        }
    } else if (status == GamePartyStatus::Finished) {
        play(SystemSounds::game_finish);
    }
    // Stored last, since the branches above compare against the old value.
    _previousStatus = status;
    return true;
}

}  // namespace cv
