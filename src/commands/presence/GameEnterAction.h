#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Model;

// Announces that the current player entered the game.
class GameEnterAction : public IAction {
public:
    explicit GameEnterAction(Model* model);
    ActionType Type() const override { return ActionType::GameEnter; }
    void Execute() override;

private:
    Model* _model;
};

}  // namespace cv
