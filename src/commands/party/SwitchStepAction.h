#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "service/records/DateTime.h"
#include "service/json/Json.h"

namespace cv {

class Model;

// Moves turn-based play to another step of the setup: the web API takes the step first, then
// the room's master accepts it (StepSwitched, 44) and every client switches, the requester
// included. Only the host, or a player while the table settings allow managing turns, may
// switch. Reports the pass-turn kind: there is no kind of its own for a step switch.
class SwitchStepAction : public IAction {
public:
    // The step call's reply; only its presence is used.
    struct ApiResponse {
        DateTime ModificationTimeUtc;
        CV_JSON_MEMBERS();
    };

    // A null model fails with an argument error naming "model". `mod` picks the first turn of
    // a turn-by-turn step at random instead of giving it to the requester's seat.
    SwitchStepAction(Model* model, int32_t stepIdx, bool mod);
    ActionType Type() const override { return ActionType::PassTurn; }
    void Execute() override;

private:
    static void OnReply(const std::shared_ptr<ApiResponse>& reply, Model* model, int32_t stepIdx, bool mod);

    Model* _model;
    int32_t _stepIdx;
    bool _mod;
};

}  // namespace cv
