/*
 * Turns one element, tells the room and then saves, so the others see the flip before the web
 * service has answered. If the save fails, the old face is set again and a second notification
 * corrects the room. The static helpers keep a deck and its members on one face, and are shared
 * with the command for several elements and with the receiving side.
 */
#include "commands/state/FlipElementAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/state/FlipElementNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/containers/Deck.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/web/IWebClient.h"
#include "service/records/ManifestInfo.h"

namespace cv {

FlipElementAction::FlipElementAction(std::shared_ptr<Element> element, uint8_t bottomFace)
    : _element(std::move(element)), _newBottomFace(bottomFace) {
    if (!_element) throw ArgumentNullException("element");
}

std::vector<std::shared_ptr<Element>> FlipElementAction::DeckMembers(const Element& element) {
    const auto* deck = dynamic_cast<const Deck*>(&element);
    // Both the class and the manifest's type must say deck; otherwise the empty list makes the
    // helpers below touch the element alone.
    if (!deck || !element.Manifest() || element.Manifest()->ElementType != GameElementType::Decks) return {};
    return ModelExtensions::ElementsById(element.Model(), deck->Elements());
}

bool FlipElementAction::TurnTo(Element& element, uint8_t bottomFace) {
    if (!element.State()) return false;
    // The comparison comes before the write and covers the element's own face alone: a deck at 0
    // with a member at 1, turned to 0, returns false although the member changes.
    const bool changed = element.State()->BottomFace() != bottomFace;
    element.State()->SetBottomFace(bottomFace);
    for (const auto& member : DeckMembers(element))
        if (member->State()) member->State()->SetBottomFace(bottomFace);
    return changed;
}

// Reads the faces from the states, so TurnTo has to run first, and the element itself must have a
// state.
void FlipElementAction::AddFaceStates(PartyStateSave& save, const Element& element) {
    save.Add(element.Id(), ElementProperty::BottomFace, element.State()->BottomFace());
    for (const auto& member : DeckMembers(element))
        if (member->State()) save.Add(member->Id(), ElementProperty::BottomFace, member->State()->BottomFace());
}

void FlipElementAction::Execute() {
    Log::Debug("Execute FlipElementAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    Model* model = _element->Model();
    // Must be read before TurnTo overwrites it; the copy made for the save's callbacks takes it
    // along for the revert.
    _prevBottomFace = _element->State()->BottomFace();
    TurnTo(*_element, _newBottomFace);
    EventManager::Instance().Raise(std::make_shared<Model::Events::ElementFlippedEvent>(_element, model->CurrentPlayer()));
    // Sends the face found in the state, so it has to follow TurnTo.
    FlipElementNotification::Instance()->Notify(_element);
    // A temporary element is not known to the web service yet.
    if (!PartyStateSave::SavesPartyState(model) || _element->IsTemporarly()) return;
    PartyStateSave save(model, "FlipElementAction");
    AddFaceStates(save, *_element);
    // The request's handlers keep the faces the revert needs.
    auto kept = std::make_shared<FlipElementAction>(*this);
    save.Send([kept](IWebClient&) { kept->FlipElement_OnComplete(); },
              [kept](IWebClient& sender) { kept->FlipElement_OnError(sender); });
}

void FlipElementAction::FlipElement_OnComplete() {
    Log::Debug("Element successfully flipped. Element: '{0}', BottomFace: '{1}'", _element->Id(),
               _element->State() ? _element->State()->BottomFace() : _newBottomFace);
}

void FlipElementAction::FlipElement_OnError(IWebClient& sender) {
    Log::Error(Format("Failed to flip element. Element: '{0}'", _element->Id()), sender.Error());
    // Nothing to undo when the element shows its old face, be it turned back meanwhile or flipped
    // to the face it already had.
    if (!_element->State() || _element->State()->BottomFace() == _prevBottomFace) return;
    // The members go back with the deck, as every receiver turns them back with it.
    TurnTo(*_element, _prevBottomFace);
    Model* model = _element->Model();
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementFlippedEvent>(_element, model ? model->CurrentPlayer() : nullptr));
    FlipElementNotification::Instance()->Notify(_element);
}

}  // namespace cv
