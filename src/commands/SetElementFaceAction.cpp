/*
 * Holds a shared element and a bottom face value; Execute writes a debug line and leaves the
 * element unchanged.
 */
#include "commands/SetElementFaceAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SetElementFaceAction::SetElementFaceAction(std::shared_ptr<Element> element, uint8_t bottomFace)
    : _element(std::move(element)), _bottomFace(bottomFace) {
}

void SetElementFaceAction::Execute() { Log::Debug("Execute SetElementFaceAction"); }

}  // namespace cv
