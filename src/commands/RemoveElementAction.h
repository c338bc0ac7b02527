#pragma once
#include <memory>

namespace cv {

class Element;

// Removes an element (in setup editing also what it holds) and tells the other players.
class RemoveElementAction {
public:
    RemoveElementAction(std::shared_ptr<Element> element);
    void Execute();

private:
    std::shared_ptr<Element> _element;
};

}  // namespace cv
