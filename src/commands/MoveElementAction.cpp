/*
 * Keeps one element and its new position; Execute writes a debug line.
 */
#include "commands/MoveElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

MoveElementAction::MoveElementAction(std::shared_ptr<Element> element, Vector3 newPosition)
    : _element(std::move(element)), _newPosition(newPosition) {
    // Tests the member, as the move emptied the parameter.
    if (!_element) throw ArgumentNullException("element");
}

void MoveElementAction::Execute() { Log::Debug("Execute MoveElementAction"); }

}  // namespace cv
