/*
 * Writes the given poses into the elements, collects them in one party state save and then sends
 * them to the other players. Each usable element gets its pose, its save entry and its event in
 * one pass; the save and the notification follow once for the whole list.
 */
#include "commands/table/SyncElementsAction.h"

#include "commands/element/DropElementAction.h"
#include "commands/element/DropElementsAction.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/table/SyncElementsNotification.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

SyncElementsAction::SyncElementsAction(Model* model, std::vector<std::shared_ptr<Element>> elements,
                                       std::vector<Vector3> newPosition, std::vector<Vector3> newRotation)
    : _model(model), _elements(std::move(elements)), _newPosition(std::move(newPosition)),
      _newRotation(std::move(newRotation)) {
    // The members are measured here because the parameters have already been moved from. Once this
    // passes, an index into the elements is valid in both pose lists.
    DropElementsAction::CheckArguments(_model, _elements.size(), _newPosition.size(), _newRotation.size());
}

void SyncElementsAction::Execute() {
    if (!ModelExtensions::AbleInteract(_model) || _elements.empty()) return;
    PartyStateSave save(_model, "SyncElementsAction");
    std::vector<std::shared_ptr<Element>> synced;
    // From the last to the first: the events are queued in reverse list order.
    for (size_t i = _elements.size(); i-- > 0;) {
        const auto& element = _elements[i];
        // A skipped element keeps its index, so the others still read their own pose.
        if (!element || !element->State()) continue;
        DropElementAction::SetPose(*element, _newPosition[i], _newRotation[i]);
        DropElementAction::AddPoseStates(save, *element);
        EventManager::Instance().Queue(
            std::make_shared<Model::Events::ElementPositionSyncedEvent>(element, _model->CurrentPlayer()));
        // Inserting at the front undoes the backward walk: for A, B, C the events go C, B, A while
        // the synced list reads A, B, C.
        synced.insert(synced.begin(), element);
    }
    save.Send();
    SyncElementsNotification::Instance()->Notify(synced);
}

}  // namespace cv
