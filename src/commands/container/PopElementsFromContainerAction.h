#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "commands/container/ContainerActionBase.h"

namespace cv {

// Takes children from the top of a container, in order: the last child first while the
// bottom face is 0, the first child first otherwise. The taken elements leave the container
// at its position and rotation.
class PopElementsFromContainerAction : public ContainerActionBase {
public:
    // `total` is raised to at least 1, then cut to the number of children.
    PopElementsFromContainerAction(std::shared_ptr<ContainerBase> container, int32_t total);
    void Execute();

    // The ids taken, from the top down; nullopt until a pop has happened.
    std::optional<std::vector<int32_t>> Popped;

private:
    int32_t _total;
};

}  // namespace cv
