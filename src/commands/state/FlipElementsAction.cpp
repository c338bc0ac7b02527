/*
 * Flips a list of elements as one command with one save and one message. Three lists run in
 * parallel by index: the elements, their faces before and their faces after. Execute fills the
 * face lists while it turns the elements, and the error handler reads them to decide which ones to
 * turn back. The message does not wait for the save.
 */
#include "commands/state/FlipElementsAction.h"

#include <algorithm>

#include "base/Log.h"
#include "commands/state/FlipElementAction.h"
#include "commands/state/FlipElementsNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/web/IWebClient.h"

namespace cv {

FlipElementsAction::FlipElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : FlipElementsAction(std::move(elements), std::nullopt) {}

FlipElementsAction::FlipElementsAction(std::vector<std::shared_ptr<Element>> elements,
                                       std::optional<uint8_t> newBottomFace)
    : _elements(std::move(elements)), _newBottomFace(newBottomFace) {
    // Drops stateless elements too, so the loops can read State() freely; it must precede the
    // resizing, which ties the face lists to the remaining count.
    std::erase_if(_elements, [](const auto& element) { return !element || !element->State(); });
    _prevBottomFaces.resize(_elements.size());
    _newBottomFaces.resize(_elements.size());
}

void FlipElementsAction::Execute() {
    Log::Debug("Execute FlipElementsAction");
    Model* model = &Model::Instance();
    if (!ModelExtensions::AbleInteract(model) || _elements.empty()) return;
    _player = model->CurrentPlayer();
    PartyStateSave save(model, "FlipElementsAction");
    for (size_t i = 0; i < _elements.size(); ++i) {
        auto& element = *_elements[i];
        _prevBottomFaces[i] = element.State()->BottomFace();
        _newBottomFaces[i] = _newBottomFace ? *_newBottomFace : element.CalculateNewFlipFace();
        // An unchanged element gets no event and no save entry, and its two equal faces tell the
        // revert to pass over it.
        if (_newBottomFaces[i] == _prevBottomFaces[i]) continue;
        FlipElementAction::TurnTo(element, _newBottomFaces[i]);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementFlippedEvent>(_elements[i], _player));
        FlipElementAction::AddFaceStates(save, element);
    }
    // The save goes out even with no entries, as it always has.
    if (auto client = save.RequestEvenIfEmpty()) {
        // Copied after the loop, so that the callback's command holds the filled face lists and
        // the player.
        auto kept = std::make_shared<FlipElementsAction>(*this);
        client->AddOnError([kept](IWebClient& sender) { kept->FlipElement_OnError(sender); });
        client->Execute();
    }
    FlipElementsNotification::Instance()->Notify(_elements);
}

void FlipElementsAction::FlipElement_OnError(IWebClient& sender) {
    Log::Error(Format("Failed to flip elements. Total: '{0}'", _elements.size()), sender.Error());
    // Runs from the last index to 0, and not at all for an empty list. Going backwards undoes a
    // repeated element in the right order: turned 0 to 1 and then 1 to 0, it returns to 1 and then
    // to 0.
    for (size_t i = std::min(_elements.size(), _prevBottomFaces.size()); i-- > 0;) {
        const auto& element = _elements[i];
        if (!element || !element->State() || _prevBottomFaces[i] == _newBottomFaces[i]) continue;
        // Somebody turned it since: their face stands.
        if (element->State()->BottomFace() != _newBottomFaces[i]) continue;
        element->State()->SetBottomFace(_prevBottomFaces[i]);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementFlippedEvent>(element, _player));
    }
}

}  // namespace cv
