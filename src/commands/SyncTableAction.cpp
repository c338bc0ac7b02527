#include "commands/SyncTableAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

SyncTableAction::SyncTableAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void SyncTableAction::Execute() { Log::Debug("Execute SyncTableAction"); }

}  // namespace cv
