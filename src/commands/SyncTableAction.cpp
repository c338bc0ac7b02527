/*
 * Refuses a null model at construction with ArgumentNullException; executing writes one debug
 * line.
 */
#include "commands/SyncTableAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SyncTableAction::SyncTableAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void SyncTableAction::Execute() { Log::Debug("Execute SyncTableAction"); }

}  // namespace cv
