/*
 * Clears the selection mark of the given elements and queues one event for each, naming the
 * current player.
 */
#include "commands/DeselectElementsAction.h"

#include "model/Element.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"

namespace cv {

DeselectElementsAction::DeselectElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : _elements(std::move(elements)) {
}

void DeselectElementsAction::Execute() {
    Log::Debug("Execute DeselectElementsAction");
    if (_elements.empty()) return;
    // The first element supplies the model for all, so a null first entry ends the command, while
    // later null entries are merely skipped.
    Model* model = _elements.front() ? _elements.front()->Model() : nullptr;
    if (!model) return;
    for (const auto& element : _elements) {
        if (!element) continue;
        element->SetSelectedBy(std::nullopt);
        EventManager::Instance().Queue(
            std::make_shared<Model::Events::ElementSelectionChangedEvent>(element, model->CurrentPlayer()));
    }
}

}  // namespace cv
