#include "commands/ResetGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

ResetGamePartyAction::ResetGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void ResetGamePartyAction::Execute() { Log::Debug("Execute ResetGamePartyAction"); }

}  // namespace cv
