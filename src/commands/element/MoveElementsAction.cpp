#include "commands/element/MoveElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/MoveElementsNotification.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

MoveElementsAction::MoveElementsAction(std::vector<std::shared_ptr<Element>> elements, std::vector<float> deltaTime)
    : _elements(std::move(elements)), _deltaTime(std::move(deltaTime)) {
    // One delta time per element: the message carries them parallel to the ids.
    if (_elements.size() != _deltaTime.size()) throw ArgumentException("Invalid array size");
}

void MoveElementsAction::Execute() {
    Log::Debug("Execute MoveElementsAction");
    Model* model = &Model::Instance();
    if (!ModelExtensions::AbleInteract(model) || _elements.empty()) return;
    // The caller has written the new poses into the states; the command announces and sends them.
    for (size_t i = 0; i < _elements.size(); ++i) {
        const auto& element = _elements[i];
        if (!element || !element->State()) continue;
        element->State()->SimulationDeltaTime = _deltaTime[i];
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementMovedEvent>(element, model->CurrentPlayer()));
    }
    MoveElementsNotification::Instance()->Notify(_elements, _deltaTime);
}

}  // namespace cv
