#pragma once
#include <memory>
#include <vector>

#include "service/Vector3.h"

namespace cv {

class Element;
class Model;

// Drops several elements at positions and rotations rounded to three decimals, saves and
// sends them. The position and rotation lists run parallel to the element list.
class DropElementsAction {
public:
    DropElementsAction(Model* model, std::vector<std::shared_ptr<Element>> elements, std::vector<Vector3> newPosition,
                       std::vector<Vector3> newRotation);
    void Execute();

private:
    Model* _model;
    std::vector<std::shared_ptr<Element>> _elements;
    std::vector<Vector3> _newPosition;
    std::vector<Vector3> _newRotation;
};

}  // namespace cv
