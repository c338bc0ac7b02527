/*
 * Adds a second column to the list popup. Build keeps the right column's items and leaves the left
 * ones to the base class, and AfterRows sizes the right column from the number of left rows.
 */
#include "ui/menus/StatusMenuView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace cv {

void StatusMenuView::Build(std::vector<std::shared_ptr<IMenuElement>> elements,
                           std::vector<std::shared_ptr<IMenuElement>> rightPanelElements, const Vec2& position) {
    // Stored before the base build, so the list is in place whenever AfterRows reads it.
    _rightPanelElements = std::move(rightPanelElements);
    ListPopupView::Build(std::move(elements), position);
}

void StatusMenuView::AfterRows(int32_t rows) {
    auto background = RightPanelBackground.lock();
    if (_rightPanelElements.empty()) {
        if (background && background->GetGameObject()) background->GetGameObject()->SetActive(false);
        return;
    }
    auto area = RightPanelContentArea.lock();
    if (!area) return;
    // With 2 rows on the left and 6 items here, min(6, max(2, 4)) gives 4 rows, 4 * 63 = 252 high.
    const auto count = std::min(static_cast<int32_t>(_rightPanelElements.size()), std::max(rows, MinRightRows));
    MakeRows(*area, _rightPanelElements, count, true);
    area->SetSize(area->Width(), static_cast<float>(count * ElementHeight));
}

void StatusMenuView::TryClose() {
    if (!Contains(ContentArea) && !Contains(RightPanelContentArea)) CloseViewSignal.Dispatch();
}

}  // namespace cv
