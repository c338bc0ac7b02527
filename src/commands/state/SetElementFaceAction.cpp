/*
 * Changes an element's face in the order state, local event, request to the master, save, so the
 * user sees the result before any answer. The old face is kept for a failed save, whose callback
 * restores it and requests it from the master like any other change. Elements that cannot be
 * interacted with are left alone, and temporary ones are changed and announced but not saved.
 */
#include "commands/state/SetElementFaceAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/state/SetElementFaceNotification.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/web/IWebClient.h"

namespace cv {

SetElementFaceAction::SetElementFaceAction(std::shared_ptr<Element> element, uint8_t bottomFace)
    : _element(std::move(element)), _newBottomFace(bottomFace) {
    if (!_element) throw ArgumentNullException("element");
}

void SetElementFaceAction::Execute() {
    Log::Debug("Execute SetElementFaceAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    Model* model = _element->Model();
    _prevBottomFace = _element->State()->BottomFace();
    _element->State()->SetBottomFace(_newBottomFace);
    EventManager::Instance().Raise(
        std::make_shared<Model::Events::ElementFaceChangedEvent>(_element, model->CurrentPlayer()));
    // The request carries the face found in the element's state, so the state has to be set first.
    SetElementFaceNotification::Instance()->Notify(_element);
    if (!PartyStateSave::SavesPartyState(model) || _element->IsTemporarly()) return;
    PartyStateSave save(model, "SetElementFaceAction");
    save.Add(_element->Id(), ElementProperty::BottomFace, _element->State()->BottomFace());
    // The copy keeps the element and its old face until the save answers, even if this action is
    // gone by then.
    auto kept = std::make_shared<SetElementFaceAction>(*this);
    save.Send([kept](IWebClient&) { kept->SetElementFaceAction_OnComplete(); },
              [kept](IWebClient& sender) { kept->SetElementFaceAction_OnError(sender); });
}

void SetElementFaceAction::SetElementFaceAction_OnComplete() {
    Log::Debug("Element face successfully changed. Element: '{0}', BottomFace: '{1}'", _element->Id(),
               _element->State() ? _element->State()->BottomFace() : _newBottomFace);
}

void SetElementFaceAction::SetElementFaceAction_OnError(IWebClient& sender) {
    Log::Error(Format("Failed to change element face. Element: '{0}'", _element->Id()), sender.Error());
    // If saving a change from 1 to 4 fails, the 1 returns; a change from 4 to 4 has nothing to
    // undo, so no event or request follows.
    if (!_element->State() || _element->State()->BottomFace() == _prevBottomFace) return;
    _element->State()->SetBottomFace(_prevBottomFace);
    Model* model = _element->Model();
    // The element may have no model by the time the answer comes; the event then names no player.
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementFlippedEvent>(_element, model ? model->CurrentPlayer() : nullptr));
    SetElementFaceNotification::Instance()->Notify(_element);
}

}  // namespace cv
