/*
 * Keeps one element with its target position and rotation; Execute writes a debug line.
 */
#include "commands/DropElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

DropElementAction::DropElementAction(std::shared_ptr<Element> element, Vector3 newPosition, Vector3 newRotation)
    : _element(std::move(element)), _newPosition(newPosition), _newRotation(newRotation) {
    // The parameter is already moved from here, so the member is tested.
    if (!_element) throw ArgumentNullException("element");
}

void DropElementAction::Execute() { Log::Debug("Execute DropElementAction"); }

}  // namespace cv
