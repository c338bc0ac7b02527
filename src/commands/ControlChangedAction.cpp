/*
 * Requires a model and stores it with an optional controller id and the elements; executing writes
 * one debug line.
 */
#include "commands/ControlChangedAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

ControlChangedAction::ControlChangedAction(Model* model, std::optional<int32_t> controllerId, std::vector<std::shared_ptr<Element>> elements)
    : _model(model), _controllerId(controllerId), _elements(std::move(elements)) {
    if (!_model) throw ArgumentNullException("model");
}

void ControlChangedAction::Execute() { Log::Debug("Execute ControlChangedAction"); }

}  // namespace cv
