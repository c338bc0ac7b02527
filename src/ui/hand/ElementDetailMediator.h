#pragma once
// The mediator of the detailed view: it only closes, stopping the sounds and clearing the
// scene's detail flag, and refits the model to a new screen size.
#include "ui/hand/ElementDetailView.h"
#include "ui/hand/ElementPopupMediator.h"

namespace cv {

class ElementDetailMediator final : public ElementPopupMediator<ElementDetailView> {
public:
    using ElementPopupMediator::ElementPopupMediator;
};

}  // namespace cv
