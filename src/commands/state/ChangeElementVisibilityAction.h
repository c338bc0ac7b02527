#pragma once
#include <memory>

namespace cv {

class Element;

// Shows or hides an element, for everybody or for the other players only: sets the flag here
// (unless for the others only) and raises "Model.Element.VisibilityChanged"; at an online
// table it also sends ElementVisibilityChanged (11, to the others) and saves this client's
// own flag. A failed save is only logged.
class ChangeElementVisibilityAction {
public:
    // A null element fails with an argument error naming "element".
    ChangeElementVisibilityAction(std::shared_ptr<Element> element, bool isVisible, bool forOthersOnly);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    bool _isVisible;
    bool _forOthersOnly;
};

}  // namespace cv
