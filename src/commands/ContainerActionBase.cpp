/*
 * Takes shared ownership of a container and rejects null, so derived commands can use it
 * unchecked.
 */
#include "commands/ContainerActionBase.h"

#include "model/ContainerBase.h"
#include "base/Errors.h"

namespace cv {

ContainerActionBase::ContainerActionBase(std::shared_ptr<ContainerBase> container) : _container(std::move(container)) {
    if (!_container) throw ArgumentNullException("container");
}

}  // namespace cv
