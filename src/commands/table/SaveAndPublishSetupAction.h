#pragma once
#include "commands/table/SaveSetupAction.h"

namespace cv {

// Saves the setup and publishes it.
class SaveAndPublishSetupAction : public SaveSetupAction {
public:
    explicit SaveAndPublishSetupAction(Model* model) : SaveSetupAction(model) { Publish = true; }
    ActionType Type() const override { return ActionType::SaveAndPublishSetup; }
};

}  // namespace cv
