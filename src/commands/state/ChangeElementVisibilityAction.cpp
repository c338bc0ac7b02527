/*
 * Sets an element's visibility flag here unless the change is meant for the others, then informs
 * the room and saves. The message goes out before the save and does not depend on its result.
 */
#include "commands/state/ChangeElementVisibilityAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/state/ChangeElementVisibilityNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/web/IWebClient.h"

namespace cv {

ChangeElementVisibilityAction::ChangeElementVisibilityAction(std::shared_ptr<Element> element, bool isVisible,
                                                             bool forOthersOnly)
    : _element(std::move(element)), _isVisible(isVisible), _forOthersOnly(forOthersOnly) {
    // The test reads the member, since the parameter is empty after the move.
    if (!_element) throw ArgumentNullException("element");
}

void ChangeElementVisibilityAction::Execute() {
    Log::Debug("Execute ChangeElementVisibilityAction");
    if (!ModelExtensions::AbleInteract(_element)) return;
    if (!_forOthersOnly) {
        _element->State()->SetIsVisible(_isVisible);
        EventManager::Instance().Raise(std::make_shared<Model::Events::ElementVisibilityChangedEvent>(_element));
    }
    auto* model = _element->Model();
    if (!PartyStateSave::SavesPartyState(model) || _element->IsTemporarly()) return;
    // The requested flag is passed, not the state's: hiding a visible element for the others sends
    // false here, while the save below stores true.
    ChangeElementVisibilityNotification::Instance()->Notify(_element, _isVisible);
    // The stored state is this client's own view: a hide for the others only saves "visible".
    PartyStateSave save(model, "ChangeElementVisibilityAction");
    save.Add(_element->Id(), ElementProperty::IsVisible, _element->State()->IsVisible());
    // The error callback needs just the id for its log line, so it does not hold on to the
    // element.
    const int32_t id = _element->Id();
    save.Send(nullptr, [id](IWebClient& sender) {
        Log::Error(Format("Failed to change element visibility. Element id: '{0}'", id), sender.Error());
    });
}

}  // namespace cv
