#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

class Model;

// Raises "Application.ShowSettings" when the model has a table id.
class ShowSettingsDialogAction : public IAction {
public:
    explicit ShowSettingsDialogAction(Model* model);
    ActionType Type() const override { return ActionType::ShowSettingsDialog; }
    void Execute() override;

private:
    Model* _model;
};

}  // namespace cv
