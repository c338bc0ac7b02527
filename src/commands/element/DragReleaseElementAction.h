#pragma once
#include <memory>

namespace cv {

class Element;

// Tells the other players that the current player has let an element go.
class DragReleaseElementAction {
public:
    DragReleaseElementAction(std::shared_ptr<Element> element);
    void Execute();

private:
    std::shared_ptr<Element> _element;
};

}  // namespace cv
