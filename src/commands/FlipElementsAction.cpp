/*
 * Keeps the elements and an optional face, where an absent face stays distinct from face 0;
 * Execute writes a debug line.
 */
#include "commands/FlipElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

FlipElementsAction::FlipElementsAction(std::vector<std::shared_ptr<Element>> elements, std::optional<uint8_t> newBottomFace)
    : _elements(std::move(elements)), _newBottomFace(newBottomFace) {
}

void FlipElementsAction::Execute() { Log::Debug("Execute FlipElementsAction"); }

}  // namespace cv
