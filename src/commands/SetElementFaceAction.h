#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Element;

// Sets the face of one element, saves and sends it.
class SetElementFaceAction {
public:
    SetElementFaceAction(std::shared_ptr<Element> element, uint8_t bottomFace);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    uint8_t _bottomFace;
};

}  // namespace cv
