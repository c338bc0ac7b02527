#include "commands/AbandonGamePartyAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

AbandonGamePartyAction::AbandonGamePartyAction(Model* model, int64_t tableId)
    : _model(model), _tableId(tableId) {
}

void AbandonGamePartyAction::Execute() { Log::Debug("Execute AbandonGamePartyAction"); }

}  // namespace cv
