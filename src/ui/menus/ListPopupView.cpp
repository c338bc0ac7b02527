/*
 * Turns a list of menu items into a column of pieces, fits the content area to them and places the
 * popup. Build stores its input and calls LayOut, which makes the rows, sizes the area, runs the
 * AfterRows hook and only then adjusts the position, since placement depends on the final size and
 * scale. Closing is only requested here, through CloseViewSignal, either by a chosen item or by
 * TryClose.
 */
#include "ui/menus/ListPopupView.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/menus/VisualElement.h"

namespace cv {

void ListPopupView::Build(std::vector<std::shared_ptr<IMenuElement>> elements, const Vec2& position) {
    _elements = std::move(elements);
    _position = Vec3(position.x, position.y, 0);
    LayOut();
}

std::pair<int32_t, int32_t> ListPopupView::MakeRows(Widget& area, const std::vector<std::shared_ptr<IMenuElement>>& items,
                                                    int32_t count, bool rowsUp) {
    int32_t widest = 0, step = 0;
    if (!ElementSample) return {widest, step};
    for (int32_t i = 0; i < count; ++i) {
        auto object = ElementSample(area.GetGameObject());
        if (!object) continue;
        object->SetActive(true);
        auto piece = object->GetComponent<VisualElement>();
        if (!piece) continue;
        piece->Initialize();
        step = piece->Height();
        // The offset uses this piece's own height, so rows are evenly spaced only if all pieces
        // are equally high. At a step of 115, row 2 lies at 230, negated when rows run down.
        const float y = static_cast<float>(i) * static_cast<float>(step);
        piece->SetLocalPosition(0, rowsUp ? y : -y);
        if (_rule.ResetScale) piece->SetScale3f(1);
        PreparePiece(*piece, i);
        const auto& item = items[static_cast<size_t>(i)];
        item->AttachView(piece);
        widest = std::max(widest, piece->Width());
        // Persistent: the item's close ends this popup whichever row it sits in.
        _forwards.emplace_back(item, item->CloseMenuSignal().AddListener([this] { CloseViewSignal.Dispatch(); }));
    }
    return {widest, step};
}

void ListPopupView::LayOut() {
    if (_elements.empty()) {
        Log::Assert(false, EmptyMessage);
        return;
    }
    auto area = ContentArea.lock();
    if (!area) return;
    const auto total = static_cast<int32_t>(_elements.size());
    // With a limit of 8, twelve items give 8 rows and the last four get none; with -1 all twelve
    // are shown.
    const int32_t rows = _rule.MaxRows < 0 ? total : std::min(total, _rule.MaxRows);
    auto [widest, step] = MakeRows(*area, _elements, rows, _rule.RowsUp);
    // Three rows at a fixed height of 63 make the area 189 high before ExtraHeight; without a
    // fixed height, a step of 48 gives 144.
    const int32_t rowHeight = _rule.RowHeight > 0 ? _rule.RowHeight : step;
    area->SetSize(_rule.WidestWidth ? static_cast<float>(widest) : area->Width(),
                  static_cast<float>(rows * rowHeight + _rule.ExtraHeight));
    AfterRows(rows);
    if (auto* root = GetGameObject())
        OverlayUiHelper::AdjustPosition(*area, Vec2(_position.x, _position.y), *root, RenderCamera::PixelPerfect);
}

bool ListPopupView::Contains(const std::weak_ptr<Widget>& area) const {
    auto widget = area.lock();
    // A missing area counts as a press outside, so TryClose then asks to close.
    if (!widget) return false;
    OverlayRect rect = OverlayUiHelper::GetUIRootRect(*widget, RenderCamera::PixelPerfect);
    // The pointer is converted to the same root space as the rectangle; raw screen pixels would
    // not compare with it.
    return rect.Contains(OverlayUiHelper::ToRootSpace(UICamera::LastEventPosition(), RenderCamera::PixelPerfect));
}

void ListPopupView::TryClose() {
    if (!Contains(ContentArea)) CloseViewSignal.Dispatch();
}

void ListPopupView::OnDestroy() {
    // The listeners capture this view, so they must come off any item that is still alive before
    // the view goes. Items already gone took their signals with them.
    for (const auto& [item, id] : _forwards)
        if (auto live = item.lock()) live->CloseMenuSignal().RemoveListener(id);
    _forwards.clear();
    CloseViewSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
