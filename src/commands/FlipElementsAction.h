#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class Element;

// Flips elements to a face, or each to its next face, saves and sends them.
class FlipElementsAction {
public:
    FlipElementsAction(std::vector<std::shared_ptr<Element>> elements, std::optional<uint8_t> newBottomFace);
    void Execute();

private:
    std::vector<std::shared_ptr<Element>> _elements;
    std::optional<uint8_t> _newBottomFace;
};

}  // namespace cv
