/*
 * A command whose kind is fixed to `AbandonGame`; it borrows its model through a plain pointer, so
 * destroying the command leaves the model alone.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Abandons the table's party.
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
