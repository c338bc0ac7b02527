/*
 * Stores the model pointer and table id without checking them; Execute writes a debug line and
 * touches neither.
 */
#include "commands/RestartGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

RestartGamePartyAction::RestartGamePartyAction(Model* model, int64_t tableId)
    : _model(model), _tableId(tableId) {
}

void RestartGamePartyAction::Execute() { Log::Debug("Execute RestartGamePartyAction"); }

}  // namespace cv
