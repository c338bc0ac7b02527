/*
 * Keeps a list of elements and a list of times, both taken by value and moved in; Execute writes a
 * debug line.
 */
#include "commands/MoveElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

MoveElementsAction::MoveElementsAction(std::vector<std::shared_ptr<Element>> elements, std::vector<float> deltaTime)
    : _elements(std::move(elements)), _deltaTime(std::move(deltaTime)) {
}

void MoveElementsAction::Execute() { Log::Debug("Execute MoveElementsAction"); }

}  // namespace cv
