#pragma once
#include <memory>

#include "model/elements/ElementAnimationState.h"

namespace cv {

class Element;

// Announces the animation state of an element and sends it.
class SetElementAnimationStateAction {
public:
    SetElementAnimationStateAction(std::shared_ptr<Element> element, ElementAnimationState state);
    void Execute();

private:
    std::shared_ptr<Element> _element;
    ElementAnimationState _state;
};

}  // namespace cv
