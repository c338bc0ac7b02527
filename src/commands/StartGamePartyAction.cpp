/*
 * Stores the model pointer and table id unchecked; Execute writes a debug line and uses neither.
 */
#include "commands/StartGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

StartGamePartyAction::StartGamePartyAction(Model* model, int64_t tableId)
    : _model(model), _tableId(tableId) {
}

void StartGamePartyAction::Execute() { Log::Debug("Execute StartGamePartyAction"); }

}  // namespace cv
