/*
 * Marks a list of elements as selected by the current player, queues a selection event for each
 * one and then announces the whole list in one message. Nothing happens when the model does not
 * allow interaction or the list is empty.
 */
#include "commands/element/SelectElementsAction.h"

#include "base/Log.h"
#include "commands/element/SelectElementsNotification.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"

namespace cv {

SelectElementsAction::SelectElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : _elements(std::move(elements)) {
}

// An element another player selected is taken over: the callers filter what may be selected.
void SelectElementsAction::Execute() {
    Log::Debug("Execute SelectElementsAction");
    Model& model = Model::Instance();
    if (!ModelExtensions::AbleInteract(&model) || _elements.empty()) return;
    _player = model.CurrentPlayer();
    for (const auto& element : _elements) {
        if (!element) continue;
        element->SetSelectedBy(_player->Id());
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementSelectionChangedEvent>(element, _player));
    }
    // This must follow the loop: Notify takes no player but reads each element's selector back
    // from the element, so an earlier call would send the old selections.
    SelectElementsNotification::Instance()->Notify(_elements);
}

}  // namespace cv
