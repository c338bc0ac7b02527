#include "commands/element/DeselectElementsAction.h"

#include "base/Log.h"
#include "commands/element/SelectElementsNotification.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"

namespace cv {

DeselectElementsAction::DeselectElementsAction(std::vector<std::shared_ptr<Element>> elements)
    : _elements(std::move(elements)) {
}

// No interaction check: a player who may not act on the table can still let go of elements.
void DeselectElementsAction::Execute() {
    Log::Debug("Execute DeselectElementsAction");
    if (_elements.empty()) return;
    Model& model = Model::Instance();
    _player = model.CurrentPlayer();
    for (const auto& element : _elements) {
        if (!element) continue;
        element->SetSelectedBy(std::nullopt);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementSelectionChangedEvent>(element, _player));
    }
    SelectElementsNotification::Instance()->Notify(_elements);
}

}  // namespace cv
