/*
 * Sets a row's icon on its piece; a piece of another type or a row outside the table is left
 * untouched.
 */
#include "ui/menus/MobileStepsMenuView.h"

#include "ui/menus/GraphicalElement.h"

namespace cv {

void MobileStepsMenuView::PreparePiece(VisualElement& piece, int32_t row) {
    auto* graphical = dynamic_cast<GraphicalElement*>(&piece);
    if (!graphical || row < 0 || static_cast<size_t>(row) >= Icons.size()) return;
    graphical->SetIcon(Icons[static_cast<size_t>(row)]);
}

}  // namespace cv
