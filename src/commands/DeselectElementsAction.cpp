#include "commands/DeselectElementsAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

DeselectElementsAction::DeselectElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : _elements(std::move(elements)) {
}

void DeselectElementsAction::Execute() { Log::Debug("Execute DeselectElementsAction"); }

}  // namespace cv
