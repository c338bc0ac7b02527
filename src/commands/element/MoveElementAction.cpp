/*
 * Writes a new position into one element's state and announces it through the notification, which
 * reads the position back from that state, so the write must come first. The rotation stays as it
 * is, and a refused interaction leaves the element unmoved.
 */
#include "commands/element/MoveElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/MoveElementNotification.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/ModelExtensions.h"

namespace cv {

MoveElementAction::MoveElementAction(std::shared_ptr<Element> element, Vector3 newPosition)
    : _element(std::move(element)), _newPosition(newPosition) {
    if (!_element) throw ArgumentNullException("element");
}

void MoveElementAction::Execute() {
    Log::Debug("Execute MoveElementAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    // Streamed positions travel as they are: only the drop rounds.
    _element->State()->SetPosition(_newPosition);
    MoveElementNotification::Instance()->Notify(_element);
}

}  // namespace cv
