/*
 * Lets the base class apply the selection first, then repeats a hover still in force so that the
 * hover view chooses its state again.
 */
#include "scene/view/BagSelectionView.h"

#include "scene/elements/SceneElement.h"
#include "scene/view/ElementHoverView.h"

namespace cv {

void BagSelectionView::SetSelection(bool isSelected, const Vec4& color) {
    ElementSelectionView::SetSelection(isSelected, color);
    auto* element = Element();
    auto* hover = element ? element->Hover() : nullptr;
    if (hover && hover->IsHovered()) hover->SetHover(true, false);
}

}  // namespace cv
