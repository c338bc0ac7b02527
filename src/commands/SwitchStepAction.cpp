/*
 * Refuses a null model and keeps the step index and flag as given; Execute writes a debug line.
 */
#include "commands/SwitchStepAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SwitchStepAction::SwitchStepAction(Model* model, int32_t stepIdx, bool mod)
    : _model(model), _stepIdx(stepIdx), _mod(mod) {
    if (!_model) throw ArgumentNullException("model");
}

void SwitchStepAction::Execute() { Log::Debug("Execute SwitchStepAction"); }

}  // namespace cv
