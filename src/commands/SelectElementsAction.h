#pragma once
#include <memory>
#include <vector>

namespace cv {

class Element;

// Selects elements for the current player and tells the other players.
class SelectElementsAction {
public:
    SelectElementsAction(std::vector<std::shared_ptr<Element>> elements);
    void Execute();

private:
    std::vector<std::shared_ptr<Element>> _elements;
};

}  // namespace cv
