/*
 * Keeps a plain model pointer; Execute writes a debug line and leaves the model alone.
 */
#include "commands/SaveSetupAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SaveSetupAction::SaveSetupAction(Model* model)
    : _model(model) {
}

void SaveSetupAction::Execute() { Log::Debug("Execute SaveSetupAction"); }

}  // namespace cv
