/*
 * Acts on the turn step that is current when the notification arrives, read afresh from the model,
 * so the model must already have switched.
 */
#include "scene/controllers/TurnbasedManager.h"

#include "app/signals/ApplicationSignals.h"
#include "core/IAnalytics.h"
#include "model/Model.h"
#include "model/players/TurnControl.h"
#include "service/records/TurnbasedInfo.h"

namespace cv {

TurnbasedManager::TurnbasedManager(Model* model, IAnalytics* analytics, std::shared_ptr<DropElementsSignal> dropElements)
    : _model(model), _analytics(analytics), _dropElements(std::move(dropElements)) {}

void TurnbasedManager::HandleSwitchStepNotification() {
    const auto& control = _model ? _model->TurnControl() : nullptr;
    const auto step = control ? control->CurrentStep() : nullptr;
    if (!step) return;
    if (_analytics) _analytics->SendGameMode(step->Name);
    // Any step type is reported above, but the drop needs TurnByTurn and a turn that is not the
    // local player's.
    if (step->TurnControlType == TurnControlType::TurnByTurn && !control->IsMakingTurnCurrent() && _dropElements)
        _dropElements->Dispatch();
}

}  // namespace cv
