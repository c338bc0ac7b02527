/*
 * Looks up the current game's party at each run, not at construction, and asks it to confirm the
 * given scores.
 */
#include "ui/hud/ConfirmScoringCommand.h"

#include "base/Log.h"
#include "model/Model.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "platform/compose/Injector.h"

namespace cv {

ConfirmScoringCommand::ConfirmScoringCommand(Injector& injector) : _domainModel(injector.Get<Model>().get()) {}

void ConfirmScoringCommand::Execute(const std::vector<GamePartyScore>& scores) {
    const auto& game = _domainModel->CurrentGame();
    // Having no game gives a null party too, so the one test below covers both cases.
    const auto party = game ? game->CurrentParty() : nullptr;
    if (!party) {
        Log::Warn("ConfirmScoringCommand: no party to confirm");
        return;
    }
    Log::Info("ConfirmScoringCommand: Execute, {0} scores", scores.size());
    if (!party->ConfirmFinish(scores))
        Log::Warn("ConfirmScoringCommand: the party refused the confirmation. Status {0}", party->Status());
}

}  // namespace cv
