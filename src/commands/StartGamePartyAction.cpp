#include "commands/StartGamePartyAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

StartGamePartyAction::StartGamePartyAction(Model* model, int64_t tableId)
    : _model(model), _tableId(tableId) {
}

void StartGamePartyAction::Execute() { Log::Debug("Execute StartGamePartyAction"); }

}  // namespace cv
