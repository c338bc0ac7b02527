/*
 * Ties a resume command to a model and a table id, handing the base ResumeGame as the kind unless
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

// Resumes the party.
class ResumeGamePartyAction : public BaseGamePartyAction {
public:
    ResumeGamePartyAction(Model* model, int64_t tableId, ActionType type = ActionType::ResumeGame);
    void Execute() override;
};

}  // namespace cv
