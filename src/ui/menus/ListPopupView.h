#pragma once
// The one design of the list popups (the list context menu, the status, steps and end-turn
// menus): one row per menu item made from the item template under the content area, the area
// sized to the rows, the popup placed at the opening point inside the pixel-perfect root, and
// a close request when an item was chosen or a press fell outside the area. The popups differ
// only in the layout rule each passes to this base (how many rows, which way they run, how the
// area is sized).
//
// The view forwards its items' close signals until it is destroyed, and no longer: an item
// outlives its popup in the builder's list.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/audio/SystemSounds.h"
#include "engine/overlay/Widget.h"
#include "engine/overlay/WindowTemplate.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"
#include "ui/menus/IMenuElement.h"

namespace cv {

class VisualElement;

class ListPopupView : public ViewBehaviour {
public:
    // Fired to close the popup.
    Signal<> CloseViewSignal;
    // Set in the template: makes one item piece (a VisualElement on its root) under a parent;
    // the piece's height is the row step.
    WindowTemplate::Builder ElementSample;
    // Set in the template: the rows' parent and the area in which a press keeps the popup open.
    std::weak_ptr<Widget> ContentArea;

    const std::vector<std::shared_ptr<IMenuElement>>& Elements() const { return _elements; }
    const Vec3& Position() const { return _position; }
    // Stores the items and the point (screen pixels) and lays the popup out.
    void Build(std::vector<std::shared_ptr<IMenuElement>> elements, const Vec2& position);
    // Dispatches CloseViewSignal when the last pointer event lay outside the popup.
    virtual void TryClose();

    static constexpr const char* EmptyMessage = "Elements.Length == 0. Can't build menu";

protected:
    struct LayoutRule {
        // Rows made at most; below 0 every item gets one.
        int32_t MaxRows = -1;
        bool RowsUp = false;
        // Pieces get scale 1, instead of keeping the template's.
        bool ResetScale = false;
        // The area's width becomes the widest piece's; otherwise it is kept.
        bool WidestWidth = false;
        // The area's height is rows × RowHeight + ExtraHeight; a RowHeight of 0 uses the step.
        int32_t RowHeight = 0;
        int32_t ExtraHeight = 0;
    };

    explicit ListPopupView(LayoutRule rule) : _rule(rule) {}

    // Lays out the items; the base makes the rows, sizes the area and places the popup.
    virtual void LayOut();
    // Runs after the rows are made and the area sized, before the popup is placed.
    virtual void AfterRows(int32_t rows) {}
    // Called with each new piece and its row before its item is attached.
    virtual void PreparePiece(VisualElement& piece, int32_t row) {}
    // Makes `count` rows of `items` under `area`, the rows running up or down; returns the
    // widest piece and the step.
    std::pair<int32_t, int32_t> MakeRows(Widget& area, const std::vector<std::shared_ptr<IMenuElement>>& items,
                                         int32_t count, bool rowsUp);
    bool Contains(const std::weak_ptr<Widget>& area) const;
    const LayoutRule& Rule() const { return _rule; }
    void OnDestroy() override;

    std::vector<std::shared_ptr<IMenuElement>> _elements;
    Vec3 _position{0};

private:
    LayoutRule _rule;
    std::vector<std::pair<std::weak_ptr<IMenuElement>, ListenerId>> _forwards;
};

}  // namespace cv
