/*
 * Keeps shared ownership of the element it is given; Execute writes a debug line and leaves the
 * element unchanged.
 */
#include "commands/RemoveElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

RemoveElementAction::RemoveElementAction(std::shared_ptr<Element> element)
    : _element(std::move(element)) {
}

void RemoveElementAction::Execute() { Log::Debug("Execute RemoveElementAction"); }

}  // namespace cv
