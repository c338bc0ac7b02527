/*
 * Carries a model and a table id through the IAction interface under the StartGame kind. The model
 * is a plain pointer, so the action does not own it.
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

// Starts the party of the table.
class StartGamePartyAction : public IAction {
public:
    StartGamePartyAction(Model* model, int64_t tableId);
    ActionType Type() const override { return ActionType::StartGame; }
    void Execute() override;

private:
    Model* _model;
    int64_t _tableId;
};

}  // namespace cv
