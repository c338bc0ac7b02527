#pragma once
#include <cstdint>

#include "commands/frame/ActionType.h"
#include "commands/party/BaseGamePartyAction.h"

namespace cv {

class Model;

// Pauses the party: the web API freezes it and the party is made anew from its answer.
class PauseGamePartyAction : public BaseGamePartyAction {
public:
    PauseGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::PauseGame);
    void Execute() override;
};

}  // namespace cv
