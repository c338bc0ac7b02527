#include "commands/SelectElementsAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

SelectElementsAction::SelectElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : _elements(std::move(elements)) {
}

void SelectElementsAction::Execute() { Log::Debug("Execute SelectElementsAction"); }

}  // namespace cv
