#include "commands/SaveSetupAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

SaveSetupAction::SaveSetupAction(Model* model)
    : _model(model) {
}

void SaveSetupAction::Execute() { Log::Debug("Execute SaveSetupAction"); }

}  // namespace cv
