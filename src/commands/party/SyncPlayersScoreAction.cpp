/*
 * Execute passes a chain of checks and then leaves the sending to SyncPlayersScoreNotification; a
 * missing setup, an unlisted mode or an unlisted finish mode ends it silently.
 */
#include "commands/party/SyncPlayersScoreAction.h"

#include "base/Errors.h"
#include "commands/party/SyncPlayersScoreNotification.h"
#include "model/Model.h"
#include "model/ModelInfo.h"

namespace cv {

SyncPlayersScoreAction::SyncPlayersScoreAction(Model* model) : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void SyncPlayersScoreAction::Execute() {
    auto setup = _model->Setup();
    if (!setup) return;
    const auto mode = _model->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::DemoGame && mode != ModelMode::Demo) return;
    // The inequalities are joined by &&, so matching one of the three finish modes is enough to go
    // on.
    if (setup->FinishMode != GameFinishMode::VictoryPoints && setup->FinishMode != GameFinishMode::VictoryAndDefeat &&
        setup->FinishMode != GameFinishMode::Cooperative)
        return;
    SyncPlayersScoreNotification::Instance()->Notify(_model);
}

}  // namespace cv
