/*
 * Switches the bag's animation state instead of its colour. The flag is set even without an
 * element, because SetHighlight reads it to decide on a reset.
 */
#include "scene/view/BagHighlightView.h"

#include "model/elements/Element.h"
#include "scene/elements/SceneElement.h"

namespace cv {

void BagHighlightView::InnerSetHighlight(bool on) {
    _isHighlighted = on;
    if (auto* element = Element())
        element->SwitchAnimationState(on ? ElementAnimationState::Hover : ElementAnimationState::Default);
}

}  // namespace cv
