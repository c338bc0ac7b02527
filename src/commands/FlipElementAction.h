#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Element;

// Turns one element to a face, saves and sends it.
class FlipElementAction {
public:
    FlipElementAction(std::shared_ptr<Element> element, uint8_t bottomFace);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    uint8_t _bottomFace;
};

}  // namespace cv
