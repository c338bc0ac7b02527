/*
 * Puts an element down in a fixed order: store the rounded pose, save it where the party state is
 * kept, then announce it. The save and the notification both read the pose back from the element's
 * state, not from the constructor's arguments, so storing has to come first for them to carry the
 * rounded values.
 */
#include "commands/element/DropElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/DropElementNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/ModelExtensions.h"
#include "service/records/Vector3Extension.h"

namespace cv {

DropElementAction::DropElementAction(std::shared_ptr<Element> element, Vector3 newPosition, Vector3 newRotation)
    : _element(std::move(element)), _newPosition(newPosition), _newRotation(newRotation) {
    if (!_element) throw ArgumentNullException("element");
}

// A coordinate of 1.23456 is stored as 1.235. The element must have a state.
void DropElementAction::SetPose(Element& element, const Vector3& position, const Vector3& rotation) {
    element.State()->SetRoundedPose(Vector3Extension::OptimizeAccuracy(position, 3),
                                    Vector3Extension::OptimizeAccuracy(rotation, 3));
}

void DropElementAction::AddPoseStates(PartyStateSave& save, const Element& element) {
    const auto& state = *element.State();
    save.Add(element.Id(), ElementProperty::Position, state.Position());
    save.Add(element.Id(), ElementProperty::Rotation, state.Rotation());
    save.Add(element.Id(), ElementProperty::Seat, state.Seat());
}

void DropElementAction::Execute() {
    Log::Debug("Execute DropElementAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    SetPose(*_element, _newPosition, _newRotation);
    // A temporary element is not known to the web service yet.
    if (PartyStateSave::SavesPartyState(_element->Model()) && !_element->IsTemporarly()) {
        PartyStateSave save(_element->Model(), "DropElementAction");
        AddPoseStates(save, *_element);
        save.Send();
    }
    // Also reached when nothing was saved, so the other players see a temporary element's drop as
    // well.
    DropElementNotification::Instance()->Notify(_element);
}

}  // namespace cv
