/*
 * Lets DragReleaseEementNotification queue the event and send the message once the player is found
 * able to act; a refused release does neither.
 */
#include "commands/element/DragReleaseElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/DragReleaseEementNotification.h"
#include "model/ModelExtensions.h"

namespace cv {

DragReleaseElementAction::DragReleaseElementAction(std::shared_ptr<Element> element)
    : _element(std::move(element)) {
    // Execute passes the element on without testing it again.
    if (!_element) throw ArgumentNullException("element");
}

void DragReleaseElementAction::Execute() {
    Log::Debug("Execute DragReleaseElementAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    DragReleaseEementNotification::Instance()->Notify(_element);
}

}  // namespace cv
