#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Restarts a demo party, coordinated by the master.
class RestartGamePartyAction : public IAction {
public:
    RestartGamePartyAction(Model* model, int64_t tableId);
    ActionType Type() const override { return ActionType::RestartGame; }
    void Execute() override;

private:
    Model* _model;
    int64_t _tableId;
};

}  // namespace cv
