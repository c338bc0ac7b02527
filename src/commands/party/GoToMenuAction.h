/*
 * Declares a command that passes its model on in a menu event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Model;

// Queues "Model.GoToMenu".
class GoToMenuAction : public IAction {
public:
    explicit GoToMenuAction(Model* model);
    ActionType Type() const override { return ActionType::GoToMenu; }
    void Execute() override;

private:
    // A plain pointer, so the command does not keep the model alive.
    Model* _model;
};

}  // namespace cv
