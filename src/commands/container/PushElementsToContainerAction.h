#pragma once
#include <memory>
#include <vector>

#include "commands/container/ContainerActionBase.h"

namespace cv {

class Element;

// Puts elements on the top of a container: the ids not yet held, each once, in the given
// order, appended at the end while the container's bottom face is 0 and inserted at the start
// otherwise. Each element put in takes the container's id as its holder and the container's
// rotation and position.
class PushElementsToContainerAction : public ContainerActionBase {
public:
    PushElementsToContainerAction(std::shared_ptr<ContainerBase> container,
                                  std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
