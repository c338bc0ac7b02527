#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "service/records/Vector3.h"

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

    // The argument checks of the pose-list commands: a null model fails naming "model",
    // position or rotation lists of another length than the elements with "Invalid array size".
    static void CheckArguments(const Model* model, size_t elements, size_t positions, size_t rotations);

private:
    Model* _model;
    std::vector<std::shared_ptr<Element>> _elements;
    std::vector<Vector3> _newPosition;
    std::vector<Vector3> _newRotation;
};

}  // namespace cv
