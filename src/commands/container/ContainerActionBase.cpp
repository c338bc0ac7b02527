/*
 * Gives the container commands their save sequence: BeginSave opens with the child list, AddMoved
 * appends one element's records and Save sends them. SaveTakenOut runs that sequence for elements
 * that left, then notifies the others. The child list is read when BeginSave runs, so a command
 * must change the container before that call.
 */
#include "commands/container/ContainerActionBase.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/container/PopFromContainerNotification.h"
#include "model/containers/ContainerBase.h"
#include "model/ModelExtensions.h"

namespace cv {

ContainerActionBase::ContainerActionBase(std::shared_ptr<ContainerBase> container) : _container(std::move(container)) {
    // The other methods dereference the container without a test and rely on this one.
    if (!_container) throw ArgumentNullException("container");
}

PartyStateSave ContainerActionBase::BeginSave(std::string_view command) const {
    PartyStateSave save(_container->Model(), command);
    save.Add(_container->Id(), ElementProperty::Elements, _container->Elements());
    return save;
}

void ContainerActionBase::Save(const PartyStateSave& save) const {
    // Outside online tables nothing was collected, so there is neither a request nor a log line.
    if (!save.Enabled()) return;
    save.Send();
    Log::Debug("Saving container element(s). Container: '{0}', Total elements: '{1}'", _container->Id(),
               _container->Count());
}

void ContainerActionBase::AddMoved(PartyStateSave& save, const cv::Element& element) {
    auto state = element.State();
    if (!state) return;
    // An element that left has no holder: the record carries no value.
    if (state->DeckId()) save.Add(element.Id(), ElementProperty::DeckId, state->DeckId());
    else save.AddWithoutValue(element.Id(), ElementProperty::DeckId);
    save.Add(element.Id(), ElementProperty::Position, state->Position());
    save.Add(element.Id(), ElementProperty::Rotation, state->Rotation());
}

void ContainerActionBase::SaveTakenOut(std::string_view command, std::string_view verb,
                                       const std::vector<int32_t>& taken) const {
    auto state = _container->ContainerState();
    auto save = BeginSave(command);
    for (const auto& element : ModelExtensions::ElementsById(_container->Model(), taken)) {
        auto childState = element->State();
        if (!childState) continue;
        // Must come before AddMoved, which looks at the deck id to choose between a value and a
        // record without one. The container's position and rotation are likewise set first,
        // because AddMoved reads them from the element's state.
        childState->SetDeckId(std::nullopt);
        childState->SetPosition(state->Position());
        childState->SetRotation(state->Rotation());
        Log::Debug("{3} from container. As part of container '{0}' updating element '{1}' BottomFace with '{2}' value.",
                   _container->Id(), element->Id(), static_cast<int32_t>(state->BottomFace()), verb);
        AddMoved(save, *element);
    }
    Save(save);
    // Runs whether or not the save was enabled, and passes the full id list, including elements
    // skipped above for having no state.
    PopFromContainerNotification::Instance()->Notify(_container, taken);
}

}  // namespace cv
