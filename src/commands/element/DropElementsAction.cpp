/*
 * Writes the final poses of several elements into their states, then passes these elements to the
 * state save and to the drop message. Elements that pass the null and state check are gathered in
 * one list, and both later steps work from it, so neither meets a skipped element. The poses must
 * be stored first, because the save and the message receive only the elements and read the poses
 * back from them.
 */
#include "commands/element/DropElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/DropElementAction.h"
#include "commands/element/DropElementsNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

DropElementsAction::DropElementsAction(Model* model, std::vector<std::shared_ptr<Element>> elements,
                                       std::vector<Vector3> newPosition, std::vector<Vector3> newRotation)
    : _model(model), _elements(std::move(elements)), _newPosition(std::move(newPosition)),
      _newRotation(std::move(newRotation)) {
    CheckArguments(_model, _elements.size(), _newPosition.size(), _newRotation.size());
}

void DropElementsAction::CheckArguments(const Model* model, size_t elements, size_t positions, size_t rotations) {
    if (!model) throw ArgumentNullException("model");
    if (elements != positions || elements != rotations) throw ArgumentException("Invalid array size");
}

void DropElementsAction::Execute() {
    if (!ModelExtensions::AbleInteract(_model) || _elements.empty()) return;
    Log::Debug("Execute DropElementsAction. _elements.Length {0}", static_cast<int64_t>(_elements.size()));
    std::vector<std::shared_ptr<Element>> dropped;
    for (size_t i = 0; i < _elements.size(); ++i) {
        // The index also advances over a skipped element, so the lists stay aligned: with elements
        // {A, null, C}, C takes the position and rotation at index 2.
        if (!_elements[i] || !_elements[i]->State()) continue;
        DropElementAction::SetPose(*_elements[i], _newPosition[i], _newRotation[i]);
        dropped.push_back(_elements[i]);
    }
    // Outside online tables the local scene has placed the elements already: no drop event.
    PartyStateSave save(_model, "DropElementsAction");
    if (save.Enabled()) {
        for (const auto& element : dropped) {
            DropElementAction::AddPoseStates(save, *element);
            EventManager::Instance().Queue(
                std::make_shared<Model::Events::ElementDroppedEvent>(element, _model->CurrentPlayer()));
        }
        // Sent once after the loop, so a single save carries the poses of all dropped elements.
        save.Send();
    }
    DropElementsNotification::Instance()->Notify(dropped);
}

}  // namespace cv
