/*
 * Keeps one element and the face it is to rest on; Execute writes a debug line.
 */
#include "commands/FlipElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

FlipElementAction::FlipElementAction(std::shared_ptr<Element> element, uint8_t bottomFace)
    : _element(std::move(element)), _bottomFace(bottomFace) {
}

void FlipElementAction::Execute() { Log::Debug("Execute FlipElementAction"); }

}  // namespace cv
