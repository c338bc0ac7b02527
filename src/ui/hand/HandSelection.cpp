/*
 * Selects, deselects and flips the pictures of a hand row, keeping no state of its own: each call
 * works on the panel view it is given. AllowHandFlip is the one rule behind both the list of
 * flippable pictures and the flip itself, so the two agree. Empty entries in the row are passed
 * over.
 */
#include "ui/hand/HandSelection.h"

#include "model/elements/Element.h"
#include "service/records/BehaviourInfo.h"
#include "ui/hand/HandElementView.h"

namespace cv {

void HandSelection::SelectAll(HandPanelView& view) {
    for (const auto& picture : view.Elements)
        if (picture && !picture->IsSelected) picture->SetSelect(true);
    view.AdjustPosition();
}

void HandSelection::DeselectAll(HandPanelView& view) {
    for (const auto& picture : view.Elements)
        if (picture && picture->IsSelected) picture->SetSelect(false);
    view.AdjustPosition();
}

bool HandSelection::AllowHandFlip(const HandElementView* picture) {
    const auto& element = picture ? picture->GameElement : nullptr;
    if (!element) return false;
    if (element->AllowFlip() && element->ConstBehaviour().AllowFlip) return true;
    if (element->GetElementType() == GameElementType::PictureCounters) return element->AllowInteract();
    return false;
}

HandPanelView::Views HandSelection::GetSelectedForFlip(const HandPanelView& view) {
    HandPanelView::Views chosen;
    for (const auto& picture : view.GetSelected())
        if (AllowHandFlip(picture.get())) chosen.push_back(picture);
    return chosen;
}

void HandSelection::FlipActiveElements(HandPanelView& view, const std::shared_ptr<HandElementView>& asking) {
    // The pictures are gathered first and flipped afterwards, so a flip that changes selection,
    // hover or the row cannot alter which pictures turn or disturb the loop over Elements.
    HandPanelView::Views flipped;
    for (const auto& picture : view.Elements)
        if (picture && (picture->IsSelected || picture->IsHovered || picture == asking) && AllowHandFlip(picture.get()))
            flipped.push_back(picture);
    for (const auto& picture : flipped) picture->Flip();
    if (!flipped.empty()) view.ElementFlipRequestSignal.Dispatch(flipped.front()->GameElement);
}

}  // namespace cv
