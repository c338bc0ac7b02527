/*
 * Takes elements off the top of a container. The shortened member list is stored first, then each
 * taken element is detached and laid at the container's position and rotation. The moved elements
 * are gathered into one save, and the notification goes out after it.
 */
#include "commands/PopElementsFromContainerAction.h"

#include <algorithm>

#include "commands/PopFromContainerNotification.h"
#include "model/ContainerBase.h"
#include "base/Log.h"
#include "model/ModelExtensions.h"

namespace cv {

PopElementsFromContainerAction::PopElementsFromContainerAction(std::shared_ptr<ContainerBase> container, int32_t total)
    : ContainerActionBase(std::move(container)) {
    // With 5 elements, a total of -2 becomes 1 and 9 becomes 5. An empty container gives 0, which
    // Execute turns away.
    _total = std::min(std::max(total, 1), _container->Count());
}

void PopElementsFromContainerAction::Execute() {
    if (!ModelExtensions::AbleInteract(_container.get()) || _total < 1) return;
    auto state = _container->ContainerState();
    std::vector<int32_t> children = state->Elements();
    bool topAtEnd = state->BottomFace() == 0;
    // Bottom face 0 puts the top at the end of the list: popping 2 from [1,2,3,4] reverses it,
    // takes [4,3] and turns the rest back to [1,2].
    if (topAtEnd) std::reverse(children.begin(), children.end());
    std::vector<int32_t> taken(children.begin(), children.begin() + _total);
    children.erase(children.begin(), children.begin() + _total);
    if (topAtEnd) std::reverse(children.begin(), children.end());
    state->SetElements(std::move(children));

    auto save = BeginSave("PopElementsFromContainerAction");
    for (const auto& element : ModelExtensions::ElementsById(_container->Model(), taken)) {
        auto childState = element->State();
        if (!childState) continue;
        childState->SetDeckId(std::nullopt);
        childState->SetPosition(state->Position());
        childState->SetRotation(state->Rotation());
        Log::Debug("Pop from container. As part of container '{0}' updating element '{1}' BottomFace with '{2}' value.",
                   _container->Id(), element->Id(), static_cast<int32_t>(state->BottomFace()));
        AddMoved(save, *element);
    }
    Popped = taken;
    Save(save);
    PopFromContainerNotification::Instance()->Notify(_container, taken);
}

}  // namespace cv
