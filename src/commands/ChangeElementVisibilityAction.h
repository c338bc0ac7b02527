#pragma once
#include <memory>

namespace cv {

class Element;

// Shows or hides an element, for everybody or for the other players only.
class ChangeElementVisibilityAction {
public:
    ChangeElementVisibilityAction(std::shared_ptr<Element> element, bool isVisible, bool forOthersOnly);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    bool _isVisible;
    bool _forOthersOnly;
};

}  // namespace cv
