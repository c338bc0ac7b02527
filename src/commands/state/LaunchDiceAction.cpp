/*
 * Shows a roll here first, then sends it to the clients and saves it last, so the die lands
 * without waiting for the save. Execute keeps the old face, and a copy of the action carries it
 * into the save's callbacks. Success is only logged; failure puts the old face back and sends it
 * out, unless the roll had left the face as it was.
 */
#include "commands/state/LaunchDiceAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/state/LaunchDiceNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/state/SetElementFaceNotification.h"
#include "model/elements/Dice.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/web/IWebClient.h"

namespace cv {

LaunchDiceAction::LaunchDiceAction(std::shared_ptr<Dice> dice, uint8_t bottomFace)
    : _element(std::move(dice)), _newBottomFace(bottomFace) {
    if (!_element) throw ArgumentNullException("element");
}

void LaunchDiceAction::Execute() {
    Log::Debug("Execute LaunchDiceAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    Model* model = _element->Model();
    // Read before the new face overwrites it: the failure callback has nothing else to restore
    // from.
    _prevBottomFace = _element->State()->BottomFace();
    _element->State()->SetBottomFace(_newBottomFace);
    EventManager::Instance().Raise(std::make_shared<Model::Events::DiceLaunchedEvent>(_element, model->CurrentPlayer()));
    LaunchDiceNotification::Instance()->Notify(_element);
    // The clients have been told by now, so leaving here skips only the save. A temporary element
    // is not saved at any table.
    if (!PartyStateSave::SavesPartyState(model) || _element->IsTemporarly()) return;
    PartyStateSave save(model, "LaunchDiceAction");
    save.Add(_element->Id(), ElementProperty::BottomFace, _element->State()->BottomFace());
    // The callbacks can outlive this object, so they share a copy. It is taken after
    // _prevBottomFace is set, as a later change here would not reach it.
    auto kept = std::make_shared<LaunchDiceAction>(*this);
    save.Send([kept](IWebClient&) { kept->LaunchDice_OnComplete(); },
              [kept](IWebClient& sender) { kept->LaunchDice_OnError(sender); });
}

void LaunchDiceAction::LaunchDice_OnComplete() {
    Log::Debug("Dice successfully launched. Element: '{0}', BottomFace: '{1}'", _element->Id(),
               _element->State() ? _element->State()->BottomFace() : _newBottomFace);
}

void LaunchDiceAction::LaunchDice_OnError(IWebClient& sender) {
    Model* model = _element->Model();
    if (!model) return;
    Log::Error(Format("Failed to launch dice. Element: '{0}'", _element->Id()), sender.Error());
    // A die that showed 2 and rolled 5 goes back to 2; one that rolled 2 again needs neither an
    // event nor a message.
    if (!_element->State() || _element->State()->BottomFace() == _prevBottomFace) return;
    _element->State()->SetBottomFace(_prevBottomFace);
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementFlippedEvent>(_element, model->CurrentPlayer()));
    // The other clients already show the rolled face: the old one reaches them as a face change.
    SetElementFaceNotification::Instance()->Notify(_element);
}

}  // namespace cv
