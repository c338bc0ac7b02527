#pragma once
#include <memory>

#include "service/records/Vector3.h"

namespace cv {

class Element;

// Corrects the position of one element and sends the correction.
class SyncPositionElementAction {
public:
    SyncPositionElementAction(std::shared_ptr<Element> element, Vector3 newPosition, Vector3 newRotation);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    Vector3 _newPosition;
    Vector3 _newRotation;
};

}  // namespace cv
