#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/BaseGamePartyAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Resets the party of the table.
class ResetGamePartyAction : public BaseGamePartyAction {
public:
    ResetGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::ResetGame);
    void Execute() override;
};

}  // namespace cv
