/*
 * Sets one lock flag on a group of elements here, then saves them in one request. The others are
 * told from the success callback, or straight from Execute when Send returns false. A failed save
 * is undone from the flags recorded before the change. The callbacks work on a copy of the action
 * with its own element list, model pointer and old flags.
 */
#include "commands/state/LockElementsAction.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "commands/state/LockChangedElementNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/web/IWebClient.h"

namespace cv {

LockElementsAction::LockElementsAction(bool newLocked, std::vector<std::shared_ptr<Element>> elements)
    : _newLocked(newLocked), _elements(std::move(elements)) {
    // Later steps use each element and its state without a check, so entries lacking either are
    // dropped here.
    std::erase_if(_elements, [](const auto& element) { return !element || !element->State(); });
}

void LockElementsAction::Execute() {
    Log::Debug("Execute LockElementsAction");
    if (_elements.empty()) return;
    // The first element's model stands for the whole group: the save, the event and the message
    // all use it.
    _model = _elements.front()->Model();
    if (!_model) return;
    PartyStateSave save(_model, "LockElementsAction");
    for (const auto& element : _elements) {
        // Without this look-up, an unlocked element listed twice would be recorded as false and
        // then, already locked, as true. The undo runs in order and would leave it locked.
        const bool recorded = std::any_of(_prevLocked.begin(), _prevLocked.end(),
                                          [&](const auto& entry) { return entry.first == element; });
        if (!recorded) _prevLocked.emplace_back(element, element->State()->Locked());
        element->State()->SetLocked(_newLocked);
        save.Add(element->Id(), ElementProperty::Locked, _newLocked);
    }
    EventManager::Instance().Raise(
        std::make_shared<Model::Events::ElementLockChangedEvent>(_model->CurrentPlayer(), _elements));
    // Copied after the loop so that the copy has the old flags and the model.
    auto kept = std::make_shared<LockElementsAction>(*this);
    // Without a save (another mode, or a table without an id) the others are told at once.
    if (!save.Send([kept](IWebClient&) { kept->LockElement_OnComplete(); },
                   [kept](IWebClient& sender) { kept->LockElement_OnError(sender); }))
        Notify();
}

void LockElementsAction::LockElement_OnComplete() {
    std::string ids;
    for (const auto& element : _elements) {
        if (!ids.empty()) ids += '\'';
        ids += std::to_string(element->Id());
    }
    Log::Debug("Element 'Locked' property successfully updated. Elements: '{0}', Locked: '{1}'", ids, _newLocked);
    Notify();
}

void LockElementsAction::LockElement_OnError(IWebClient& sender) {
    for (const auto& [element, locked] : _prevLocked) {
        Log::Error(Format("Failed to update 'Locked' element property. Element: '{0}'", element->Id()), sender.Error());
        if (element->State()) element->State()->SetLocked(locked);
    }
    // Nothing is sent: the others never received the change.
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementLockChangedEvent>(
        _model ? _model->CurrentPlayer() : nullptr, _elements));
}

void LockElementsAction::Notify() const { LockChangedElementNotification::Instance()->Notify(_elements, _model); }

}  // namespace cv
