#include "commands/FinishGamePartyAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

FinishGamePartyAction::FinishGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void FinishGamePartyAction::Execute() { Log::Debug("Execute FinishGamePartyAction"); }

}  // namespace cv
