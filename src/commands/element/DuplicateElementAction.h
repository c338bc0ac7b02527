#pragma once
#include <memory>

namespace cv {

class Element;

// Copies an element in setup editing.
class DuplicateElementAction {
public:
    DuplicateElementAction(std::shared_ptr<Element> element);
    void Execute();

private:
    std::shared_ptr<Element> _element;
};

}  // namespace cv
