/*
 * Chooses between the bag's Hover and Default states from the pointer and the selection. The
 * pointer state is recorded first, even for a selected bag, so that BagSelectionView can replay
 * the hover later.
 */
#include "scene/view/BagHoverView.h"

#include "base/Log.h"
#include "model/elements/Element.h"
#include "scene/elements/SceneElement.h"

namespace cv {

void BagHoverView::SetHover(bool isOver, bool) {
    Log::Debug(std::string("Bag set hover: ") + (isOver ? "True" : "False"));
    _isHovered = isOver;
    auto* element = Element();
    auto domain = element ? element->DomainElement() : nullptr;
    if (!domain) return;
    element->SwitchAnimationState(isOver && !domain->IsSelected() ? ElementAnimationState::Hover
                                                                   : ElementAnimationState::Default);
}

}  // namespace cv
