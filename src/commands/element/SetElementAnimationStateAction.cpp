/*
 * Passes an element and its new animation state on to SetElementAnimationStateNotification, which
 * queues the local event and sends the message; the action changes no element itself.
 */
#include "commands/element/SetElementAnimationStateAction.h"

#include "base/Log.h"
#include "commands/element/SetElementAnimationStateNotification.h"

namespace cv {

SetElementAnimationStateAction::SetElementAnimationStateAction(std::shared_ptr<Element> element, ElementAnimationState state)
    : _element(std::move(element)), _state(state) {
}

void SetElementAnimationStateAction::Execute() {
    Log::Debug("Execute SetElementAnimationStateAction");
    SetElementAnimationStateNotification::Instance()->Notify(_element, _state);
}

}  // namespace cv
