/*
 * Asks the web API to set another step of turn-based play and, when it has replied, passes the
 * request to the room's master. Execute filters out requests that cannot or need not be made;
 * OnReply wraps the step index in a TurnbasedStateInfo for SwitchStepNotification. Neither changes
 * the model's own turn state, which is switched when the notification is accepted.
 */
#include "commands/party/SwitchStepAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/party/SwitchStepNotification.h"
#include "commands/frame/WebReply.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(SwitchStepAction::ApiResponse, ModificationTimeUtc)

namespace {
// Gives null for a missing model, turn control or state alike, so callers need a single test.
std::shared_ptr<TurnbasedStateInfo> TurnState(const Model* model) {
    auto turnControl = model ? model->TurnControl() : nullptr;
    return turnControl ? turnControl->State() : nullptr;
}

// Being host is enough by itself. For others the setup and its table settings must both be present
// and allow it; a missing one means no.
bool MayManageTurns(const Model& model) {
    auto current = model.CurrentPlayer();
    if (current && current->Host()) return true;
    auto setup = model.Setup();
    return setup && setup->TableSettings && setup->TableSettings->AllowManageTurnbased;
}
}  // namespace

SwitchStepAction::SwitchStepAction(Model* model, int32_t stepIdx, bool mod) : _model(model), _stepIdx(stepIdx), _mod(mod) {
    if (!_model) throw ArgumentNullException("model");
}

void SwitchStepAction::Execute() {
    auto state = TurnState(_model);
    if (!_model->ContentId() || !state) return;
    // With the current step at 2, a request for 2 ends here and a request for 3 goes on. An unset
    // current step never counts as equal.
    if (state->CurrentStepIdx && *state->CurrentStepIdx == _stepIdx) return;
    if (!MayManageTurns(*_model)) return;
    Log::Debug("Execute SwitchStepAction");
    // The step stays where it is until the service and then the master have taken it.
    StartWebCall<ApiResponse>(ApiExtension::TurnbasedSetStep(*_model->ContentId(), _stepIdx),
                              Format("Failed to set turn step for turnbased. StepId: '{0}'.", _stepIdx),
                              [model = _model, step = _stepIdx, mod = _mod](IWebClient&, std::shared_ptr<ApiResponse> reply) {
                                  OnReply(reply, model, step, mod);
                              });
}

void SwitchStepAction::OnReply(const std::shared_ptr<ApiResponse>& reply, Model* model, int32_t stepIdx, bool mod) {
    if (!reply) {
        Log::Warn("Empty response for set turn step for turnbased. Step id: '{0}'.", stepIdx);
        return;
    }
    // Tested again because the turn state may have gone between the call and its reply.
    if (!TurnState(model)) return;
    // A fresh state holding just the wanted step: Notify reads no other field, and the model's own
    // state stays untouched.
    TurnbasedStateInfo requested;
    requested.CurrentStepIdx = stepIdx;
    SwitchStepNotification::Instance()->Notify(model, requested, mod);
}

}  // namespace cv
