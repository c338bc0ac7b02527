#pragma once
#include <memory>

#include "service/records/Vector3.h"

namespace cv {

class Element;

// Moves one element and sends the move (unreliable).
class MoveElementAction {
public:
    MoveElementAction(std::shared_ptr<Element> element, Vector3 newPosition);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    Vector3 _newPosition;
};

}  // namespace cv
