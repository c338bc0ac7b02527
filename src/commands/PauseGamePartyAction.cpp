#include "commands/PauseGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

PauseGamePartyAction::PauseGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void PauseGamePartyAction::Execute() { Log::Debug("Execute PauseGamePartyAction"); }

}  // namespace cv
