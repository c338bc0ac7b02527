/*
 * Passes its model, table id and kind on to the base action; Execute writes a debug line.
 */
#include "commands/ResumeGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

ResumeGamePartyAction::ResumeGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void ResumeGamePartyAction::Execute() { Log::Debug("Execute ResumeGamePartyAction"); }

}  // namespace cv
