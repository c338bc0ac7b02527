#pragma once
#include <memory>
#include <vector>

#include "service/records/Vector3.h"

namespace cv {

class Element;
class Model;

// Sets several elements' poses without a drop, rounded to three decimals, saves them at an
// online table and sends them. Like the list drop it needs the current player's right to
// interact. The position and rotation lists run parallel to the element list.
class SyncElementsAction {
public:
    // A null model fails with an argument error naming "model"; lists of different lengths
    // with "Invalid array size".
    SyncElementsAction(Model* model, std::vector<std::shared_ptr<Element>> elements, std::vector<Vector3> newPosition,
                       std::vector<Vector3> newRotation);
    void Execute();

private:
    Model* _model;
    std::vector<std::shared_ptr<Element>> _elements;
    std::vector<Vector3> _newPosition;
    std::vector<Vector3> _newRotation;
};

}  // namespace cv
