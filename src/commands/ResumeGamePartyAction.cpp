#include "commands/ResumeGamePartyAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

ResumeGamePartyAction::ResumeGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void ResumeGamePartyAction::Execute() { Log::Debug("Execute ResumeGamePartyAction"); }

}  // namespace cv
