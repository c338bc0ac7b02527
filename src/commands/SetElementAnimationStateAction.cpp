/*
 * Holds a shared element and the animation state meant for it; Execute writes a debug line and
 * leaves the element unchanged.
 */
#include "commands/SetElementAnimationStateAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SetElementAnimationStateAction::SetElementAnimationStateAction(std::shared_ptr<Element> element, ElementAnimationState state)
    : _element(std::move(element)), _state(state) {
}

void SetElementAnimationStateAction::Execute() { Log::Debug("Execute SetElementAnimationStateAction"); }

}  // namespace cv
