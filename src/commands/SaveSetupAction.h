#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Saves the setup's elements and seats in Setup mode.
class SaveSetupAction : public IAction {
public:
    explicit SaveSetupAction(Model* model);
    ActionType Type() const override { return ActionType::SaveSetup; }
    void Execute() override;
    bool Publish = false;

private:
    Model* _model;
};

}  // namespace cv
