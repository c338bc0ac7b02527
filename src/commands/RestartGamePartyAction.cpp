#include "commands/RestartGamePartyAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

RestartGamePartyAction::RestartGamePartyAction(Model* model, int64_t tableId)
    : _model(model), _tableId(tableId) {
}

void RestartGamePartyAction::Execute() { Log::Debug("Execute RestartGamePartyAction"); }

}  // namespace cv
