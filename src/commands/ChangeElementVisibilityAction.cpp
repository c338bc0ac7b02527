/*
 * Holds an element with the two flags of a visibility change, sharing ownership of the element;
 * executing writes one debug line.
 */
#include "commands/ChangeElementVisibilityAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

ChangeElementVisibilityAction::ChangeElementVisibilityAction(std::shared_ptr<Element> element, bool isVisible, bool forOthersOnly)
    : _element(std::move(element)), _isVisible(isVisible), _forOthersOnly(forOthersOnly) {
}

void ChangeElementVisibilityAction::Execute() { Log::Debug("Execute ChangeElementVisibilityAction"); }

}  // namespace cv
