#include "commands/PauseGamePartyAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

PauseGamePartyAction::PauseGamePartyAction(Model* model, int64_t tableId, ActionType type)
    : BaseGamePartyAction(model, tableId, type) {
}

void PauseGamePartyAction::Execute() { Log::Debug("Execute PauseGamePartyAction"); }

}  // namespace cv
