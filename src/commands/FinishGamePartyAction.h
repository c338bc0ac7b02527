#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/BaseGamePartyAction.h"
#include "commands/ActionType.h"

namespace cv {

class Model;

// Finishes the party (Scoring until the service answers).
class FinishGamePartyAction : public BaseGamePartyAction {
public:
    FinishGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::FinishGame);
    void Execute() override;
};

}  // namespace cv
