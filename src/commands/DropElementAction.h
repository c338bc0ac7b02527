#pragma once
#include <memory>

#include "service/Vector3.h"

namespace cv {

class Element;

// Drops one element at a position and rotation rounded to three decimals, saves and sends it.
class DropElementAction {
public:
    DropElementAction(std::shared_ptr<Element> element, Vector3 newPosition, Vector3 newRotation);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    Vector3 _newPosition;
    Vector3 _newRotation;
};

}  // namespace cv
