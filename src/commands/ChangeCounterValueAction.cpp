#include "commands/ChangeCounterValueAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

ChangeCounterValueAction::ChangeCounterValueAction(std::shared_ptr<Counter> counter, int32_t newValue, bool animated)
    : _counter(std::move(counter)), _newValue(newValue), _animated(animated) {
}

void ChangeCounterValueAction::Execute() { Log::Debug("Execute ChangeCounterValueAction"); }

}  // namespace cv
