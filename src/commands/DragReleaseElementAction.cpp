/*
 * Keeps one element for a drag release; Execute writes a debug line.
 */
#include "commands/DragReleaseElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

DragReleaseElementAction::DragReleaseElementAction(std::shared_ptr<Element> element)
    : _element(std::move(element)) {
    // Tests the member because the parameter was moved from.
    if (!_element) throw ArgumentNullException("element");
}

void DragReleaseElementAction::Execute() { Log::Debug("Execute DragReleaseElementAction"); }

}  // namespace cv
