#pragma once
#include <cstdint>

#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"

namespace cv {

class Model;

// Tells the web API that the table is abandoned, announces it ("Application.AbandonGame") and
// tells the others (AbandonGame, 61). A failed call only logs.
class AbandonGamePartyAction : public IAction {
public:
    AbandonGamePartyAction(Model* model, int64_t tableId);
    ActionType Type() const override { return ActionType::AbandonGame; }
    void Execute() override;

private:
    Model* _model;
    int64_t _tableId;
};

}  // namespace cv
