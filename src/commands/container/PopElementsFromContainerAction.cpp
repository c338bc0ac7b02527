/*
 * Removes a number of children from the top of a container and records their ids. The constructor
 * limits the number, and Execute limits it again against the current list, stores the shortened
 * list, publishes the ids in Popped and passes them to SaveTakenOut.
 */
#include "commands/container/PopElementsFromContainerAction.h"

#include <algorithm>
#include <cstddef>

#include "model/containers/ContainerBase.h"
#include "model/ModelExtensions.h"

namespace cv {

PopElementsFromContainerAction::PopElementsFromContainerAction(std::shared_ptr<ContainerBase> container, int32_t total)
    : ContainerActionBase(std::move(container)) {
    // With 5 children, 0 becomes 1 and 9 becomes 5. An empty container gives 0, which Execute
    // turns away.
    _total = std::min(std::max(total, 1), _container->Count());
}

void PopElementsFromContainerAction::Execute() {
    if (!ModelExtensions::AbleInteract(_container.get()) || _total < 1) return;
    auto state = _container->ContainerState();
    std::vector<int32_t> children = state->Elements();
    bool topAtEnd = state->BottomFace() == 0;
    // Puts the top at the front for both facings. Taking 2 from {1, 2, 3} with bottom face 0
    // reverses it to {3, 2, 1}, takes {3, 2} and leaves {1}.
    if (topAtEnd) std::reverse(children.begin(), children.end());
    // The list may have shrunk since the command was made (a peer's take in between).
    auto total = static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(_total), children.size()));
    if (total < 1) return;
    std::vector<int32_t> taken(children.begin(), children.begin() + total);
    children.erase(children.begin(), children.begin() + total);
    // Restores the stored order of the children that remain.
    if (topAtEnd) std::reverse(children.begin(), children.end());
    state->SetElements(std::move(children));

    Popped = taken;
    SaveTakenOut("PopElementsFromContainerAction", "Pop", taken);
}

}  // namespace cv
