/*
 * Keeps one lock state for a whole list of elements; Execute writes a debug line.
 */
#include "commands/LockElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

LockElementsAction::LockElementsAction(bool newLocked, std::vector<std::shared_ptr<Element>> elements)
    : _newLocked(newLocked), _elements(std::move(elements)) {
}

void LockElementsAction::Execute() { Log::Debug("Execute LockElementsAction"); }

}  // namespace cv
