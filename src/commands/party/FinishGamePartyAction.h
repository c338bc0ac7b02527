#pragma once
#include <cstdint>

#include "commands/frame/ActionType.h"
#include "commands/party/BaseGamePartyAction.h"

namespace cv {

class Model;

// Finishes the party. A setup that scores its parties shows Scoring at once; the party is then
// made anew from the service's answer, and a failed call puts the status it had back.
class FinishGamePartyAction : public BaseGamePartyAction {
public:
    FinishGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::FinishGame);
    void Execute() override;
};

}  // namespace cv
