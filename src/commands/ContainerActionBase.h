#pragma once
#include <memory>

namespace cv {

class ContainerBase;

// The base of the container commands: holds the container the command works on.
class ContainerActionBase {
public:
    // Fails with ArgumentNullException naming "container" for null.
    explicit ContainerActionBase(std::shared_ptr<ContainerBase> container);
    virtual ~ContainerActionBase() = default;

protected:
    std::shared_ptr<ContainerBase> _container;
};

}  // namespace cv
