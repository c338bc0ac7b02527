#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class Element;

// An element that holds other elements by id: bags and decks. The children stay full elements
// of the model; each child's state names its holder through its DeckId.
class IContainer {
public:
    virtual ~IContainer() = default;

    // The container itself as a table element.
    virtual std::shared_ptr<cv::Element> Element() = 0;
    // The number of children.
    virtual int32_t Count() const = 0;
    // The children's ids in their stored order.
    virtual const std::vector<int32_t>& Elements() const = 0;
    // Whether the current player may take from it now.
    virtual bool CanPop() = 0;
    // Take one child; the ids taken, or nullopt when refused.
    virtual std::optional<std::vector<int32_t>> Pop() = 0;
    // Take up to `total` children.
    virtual std::optional<std::vector<int32_t>> PopN(int32_t total) = 0;
    // Take up to `total` children from the other end.
    virtual std::optional<std::vector<int32_t>> PopNFromBack(int32_t total) = 0;
};

}  // namespace cv
