#pragma once
#include <cstdint>

#include "commands/frame/ActionType.h"
#include "commands/party/BaseGamePartyAction.h"

namespace cv {

class Model;

// Resumes a paused or scoring party through the start call; the party is made anew from the
// answer and the turn's times are taken from it, without rebuilding the table.
class ResumeGamePartyAction : public BaseGamePartyAction {
public:
    ResumeGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::ResumeGame);
    void Execute() override;
};

}  // namespace cv
