#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "commands/container/ContainerActionBase.h"
#include "service/records/ManifestEnums.h"

namespace cv {

// Takes children of a container at random, optionally only those of the given element
// kinds. The taken elements leave the container at its position and rotation.
class TakeRandomElementsFromContainerAction : public ContainerActionBase {
public:
    TakeRandomElementsFromContainerAction(std::shared_ptr<ContainerBase> container, int32_t total);
    // A null filter takes any kind.
    TakeRandomElementsFromContainerAction(std::shared_ptr<ContainerBase> container, int32_t total,
                                          std::optional<std::vector<GameElementType>> filter);
    void Execute();
    // Whether the child with that id may be taken: always without a filter, otherwise when
    // an element with that id has a description of one of the filter's kinds.
    bool PassFilter(int32_t id) const;

    // The ids of the elements taken; nullopt until a take has happened.
    std::optional<std::vector<int32_t>> Taken;

private:
    int32_t _total;
    std::optional<std::vector<GameElementType>> _filter;
};

}  // namespace cv
