/*
 * Marks a group of elements as selected by the current player. The model is taken from the first
 * element and used for the whole group, so the elements are expected to share it. Each element
 * that is not null queues its own selection event.
 */
#include "commands/SelectElementsAction.h"

#include "model/Element.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/Player.h"

namespace cv {

SelectElementsAction::SelectElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : _elements(std::move(elements)) {
}

// The selection is set at once, before any reply of the other players.
void SelectElementsAction::Execute() {
    Log::Debug("Execute SelectElementsAction");
    if (_elements.empty()) return;
    // A null first element ends the command, while a null further on is just skipped.
    Model* model = _elements.front() ? _elements.front()->Model() : nullptr;
    if (!model || !ModelExtensions::AbleInteract(model)) return;
    auto player = model->CurrentPlayer();
    for (const auto& element : _elements) {
        if (!element) continue;
        element->SetSelectedBy(player->Id());
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementSelectionChangedEvent>(element, player));
    }
}

}  // namespace cv
