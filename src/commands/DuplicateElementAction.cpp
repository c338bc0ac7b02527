/*
 * Keeps the element to duplicate; Execute writes a debug line.
 */
#include "commands/DuplicateElementAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

DuplicateElementAction::DuplicateElementAction(std::shared_ptr<Element> element)
    : _element(std::move(element)) {
    // After the move only the member can tell whether a null was passed.
    if (!_element) throw ArgumentNullException("element");
}

void DuplicateElementAction::Execute() { Log::Debug("Execute DuplicateElementAction"); }

}  // namespace cv
