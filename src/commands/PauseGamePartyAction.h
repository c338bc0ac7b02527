/*
 * Ties a pause command to a model and a table id, handing the base PauseGame as the kind unless
 * the caller picks another.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/BaseGamePartyAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Pauses the party.
class PauseGamePartyAction : public BaseGamePartyAction {
public:
    PauseGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::PauseGame);
    void Execute() override;
};

}  // namespace cv
