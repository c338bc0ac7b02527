#pragma once
// The hand row's selection and flip actions (select and deselect all, which pictures may be
// flipped, flipping the active ones), on any hand panel view, for the hand's radial menu and
// the panel's mediator.
#include <memory>

#include "ui/hand/HandPanelView.h"

namespace cv {

class HandElementView;

class HandSelection {
public:
    // Every picture not selected gets selected (deselected ones likewise), then the row is
    // laid out again.
    static void SelectAll(HandPanelView& view);
    static void DeselectAll(HandPanelView& view);
    // The selected pictures that may be flipped, in row order.
    static HandPanelView::Views GetSelectedForFlip(const HandPanelView& view);
    // False for none; true when the element may be flipped (its rules and its behaviour);
    // otherwise a picture counter's interaction right decides; else false.
    static bool AllowHandFlip(const HandElementView* picture);
    // Flips the selected, the hovered and the asking pictures that may be flipped, and reports
    // the first one's element; nothing when none may be.
    static void FlipActiveElements(HandPanelView& view, const std::shared_ptr<HandElementView>& asking);
};

}  // namespace cv
