/*
 * Gives one element a new pose, saves it where party state is kept, and announces it. The new pose
 * is stored first because both the save and the notification work from the element, not from the
 * values held here.
 */
#include "commands/element/SyncPositionElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/DropElementAction.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/element/SyncPositionElementNotification.h"
#include "model/elements/Element.h"
#include "model/ModelExtensions.h"

namespace cv {

SyncPositionElementAction::SyncPositionElementAction(std::shared_ptr<Element> element, Vector3 newPosition, Vector3 newRotation)
    : _element(std::move(element)), _newPosition(newPosition), _newRotation(newRotation) {
    // Execute dereferences the element without another check and relies on this one.
    if (!_element) throw ArgumentNullException("element");
}

void SyncPositionElementAction::Execute() {
    Log::Debug("Execute SyncPositionElementAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    DropElementAction::SetPose(*_element, _newPosition, _newRotation);
    // Temporary elements are left out of the saved party state, but their new pose is still
    // announced below.
    if (PartyStateSave::SavesPartyState(_element->Model()) && !_element->IsTemporarly()) {
        PartyStateSave save(_element->Model(), "SyncPositionElementAction");
        DropElementAction::AddPoseStates(save, *_element);
        save.Send();
    }
    SyncPositionElementNotification::Instance().Notify(_element);
}

}  // namespace cv
