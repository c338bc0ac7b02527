#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Switches the turn-based step through the web API and the master.
class SwitchStepAction : public IAction {
public:
    SwitchStepAction(Model* model, int32_t stepIdx, bool mod);
    ActionType Type() const override { return ActionType::PassTurn; }
    void Execute() override;

private:
    Model* _model;
    int32_t _stepIdx;
    bool _mod;
};

}  // namespace cv
