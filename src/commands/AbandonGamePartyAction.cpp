/*
 * Keeps the model pointer and the table id given at construction; executing writes one debug line.
 */
#include "commands/AbandonGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

AbandonGamePartyAction::AbandonGamePartyAction(Model* model, int64_t tableId)
    : _model(model), _tableId(tableId) {
}

void AbandonGamePartyAction::Execute() { Log::Debug("Execute AbandonGamePartyAction"); }

}  // namespace cv
