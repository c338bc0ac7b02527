/*
 * Adds elements to a container's child list and makes each of them follow the container's pose.
 * Execute works out the new ids once, as pushed, and uses that one list for the children, for
 * choosing which elements to change and for the notification, so the three agree. The list is
 * stored before the elements are touched, and the save comes before the message to the other
 * players.
 */
#include "commands/container/PushElementsToContainerAction.h"

#include <algorithm>

#include "commands/frame/NotificationValues.h"
#include "commands/container/PushToContainerNotification.h"
#include "model/containers/ContainerBase.h"
#include "model/ModelExtensions.h"

namespace cv {

PushElementsToContainerAction::PushElementsToContainerAction(std::shared_ptr<ContainerBase> container,
                                                             std::vector<std::shared_ptr<Element>> elements)
    : ContainerActionBase(std::move(container)), _elements(std::move(elements)) {}

void PushElementsToContainerAction::Execute() {
    if (!ModelExtensions::AbleInteract(_container.get()) || _elements.empty()) return;
    auto state = _container->ContainerState();
    std::vector<int32_t> children = state->Elements();
    std::vector<int32_t> given;
    for (const auto& element : _elements)
        if (element) given.push_back(element->Id());
    // Children {1, 2} and given {2, 3, 3, 4} yield {3, 4}: held ids and repeats drop out.
    const std::vector<int32_t> pushed = NotificationValues::NotYetIn(children, given);
    // The block keeps its order at either end. Children {1, 2} and pushed {3, 4} become {1, 2, 3,
    // 4} with bottom face 0 and {3, 4, 1, 2} otherwise.
    if (state->BottomFace() == 0) children.insert(children.end(), pushed.begin(), pushed.end());
    else children.insert(children.begin(), pushed.begin(), pushed.end());
    state->SetElements(std::move(children));

    auto save = BeginSave("PushElementsToContainerAction");
    std::vector<int32_t> changed;
    for (const auto& element : _elements) {
        if (!element || !element->State()) continue;
        int32_t id = element->Id();
        // An element the container already held is left as it is and not added to the save.
        if (std::find(pushed.begin(), pushed.end(), id) == pushed.end()) continue;
        // An element given twice is changed once.
        if (std::find(changed.begin(), changed.end(), id) != changed.end()) continue;
        changed.push_back(id);
        auto childState = element->State();
        childState->SetDeckId(_container->Id());
        childState->SetRotation(state->Rotation());
        childState->SetPosition(state->Position());
        AddMoved(save, *element);
    }
    Save(save);
    // With nothing new, pushed is empty and Notify neither raises an event nor sends.
    PushToContainerNotification::Instance()->Notify(_container, pushed);
}

}  // namespace cv
