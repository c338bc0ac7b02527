/*
 * Hands the model, table id and action type to the base class; Execute writes a debug line.
 */
#include "commands/FinishGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

FinishGamePartyAction::FinishGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void FinishGamePartyAction::Execute() { Log::Debug("Execute FinishGamePartyAction"); }

}  // namespace cv
