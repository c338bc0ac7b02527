/*
 * Arranges the table's children in rows and columns by their measured bounds, then shifts the
 * whole table to fit its clip panel. Requests are gathered in a pending flag: SetRepositionNow
 * enables the component, LateUpdate runs one Reposition and disables it again, so an idle table
 * costs no updates. Reposition collects and sorts the children, lays them out, fits the panel and
 * calls onReposition last. Start must have run, or the table be inactive, before a layout is done
 * directly.
 */
#include "ui/framework/UIBetterTable.h"

#include <algorithm>

#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/ScrollView.h"
#include "engine/overlay/SpringPosition.h"
#include "engine/overlay/Widget.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/GameObject.h"

namespace cv {

namespace {
// A box from its corners, always holding the origin: the unions of the layout start so.
struct Box {
    Vec3 Min{0};
    Vec3 Max{0};
    void Add(const Bounds& b) {
        Min = glm::min(Min, b.Min());
        Max = glm::max(Max, b.Max());
    }
    float CenterX() const { return (Min.x + Max.x) * 0.5f; }
    float Height() const { return Max.y - Min.y; }
};
}  // namespace

void UIBetterTable::SetRepositionNow(bool repositionNow) {
    // False doesn't cancel a request already pending.
    if (!repositionNow) return;
    _repositionPending = true;
    // LateUpdate needs the component enabled, and it is disabled after each pass.
    SetEnabled(true);
}

void UIBetterTable::Initialize() {
    _initialized = true;
    auto* object = GetGameObject();
    _panel = object ? object->GetComponentInParent<ClipPanel>(true).get() : nullptr;
}

void UIBetterTable::Start() {
    Initialize();
    const bool smoothly = animateSmoothly;
    // The first layout puts the children in place at once; the setting is restored for later ones.
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smoothly;
    SetEnabled(false);
}

void UIBetterTable::LateUpdate() {
    if (_repositionPending) Reposition();
    SetEnabled(false);
}

void UIBetterTable::Reposition() {
    if (!_initialized) {
        // An active table lays out at its start, which comes before the end of this frame.
        if (IsActiveAndEnabled()) {
            _repositionPending = true;
            return;
        }
        // An inactive table has no start to wait for, so it finds its panel and lays out within
        // this call.
        Initialize();
    }
    _repositionPending = false;
    CollectChildren();
    // LayOut needs at least one child: without columns the row length is the child count, and it
    // divides by that.
    if (!_children.empty()) LayOut();
    if (keepWithinPanel && _panel) KeepWithinPanel();
    // The raw pointers are dropped before the callback, so a callback that destroys children
    // leaves no stale ones here.
    _children.clear();
    if (onReposition) onReposition();
}

void UIBetterTable::Sort(std::vector<GameObject*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const GameObject* a, const GameObject* b) { return a->Name() < b->Name(); });
}

void UIBetterTable::CollectChildren() {
    _children.clear();
    auto* object = GetGameObject();
    if (!object) return;
    for (const auto& child : object->Children())
        if (!hideInactive || child->ActiveSelf()) _children.push_back(child.get());
    auto localX = [](const GameObject* o) { return o->GetTransform().LocalPosition().x; };
    auto localY = [](const GameObject* o) { return o->GetTransform().LocalPosition().y; };
    switch (sorting) {
        case Sorting::Alphabetic:
            // Stable sorting keeps the child order among equal names; the position sorts below do
            // the same for equal coordinates.
            std::stable_sort(_children.begin(), _children.end(),
                             [](const GameObject* a, const GameObject* b) { return a->Name() < b->Name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(_children.begin(), _children.end(),
                             [&](const GameObject* a, const GameObject* b) { return localX(a) < localX(b); });
            break;
        case Sorting::Vertical:
            // The y axis points up, so descending y puts the topmost child first.
            std::stable_sort(_children.begin(), _children.end(),
                             [&](const GameObject* a, const GameObject* b) { return localY(a) > localY(b); });
            break;
        case Sorting::Custom: Sort(_children); break;
        case Sorting::None:
            if (sorted) Sort(_children);
            break;
    }
}

void UIBetterTable::LayOut() {
    const size_t n = _children.size();
    const size_t perRow = columns >= 1 ? static_cast<size_t>(columns) : n;
    // Enough rows for a partly filled last one: 7 children in 3 columns need 7 / 3 + 1 = 3. With 6
    // the third stays unused. Fewer than one column means a single row.
    const size_t rows = columns >= 1 ? n / perRow + 1 : 1;

    std::vector<Bounds> boxes;
    boxes.reserve(n);
    for (auto* child : _children) {
        const auto& transform = child->GetTransform();
        Bounds own = Widget::CalculateBounds(*child, &transform, !hideInactive);
        const Vec3 scale = transform.LocalScale();
        // The bounds are in the child's own coordinates, so its scale is applied by hand. A
        // negative scale swaps the ends, hence the min and max below: -10 to 30 at scale -1
        // becomes -30 to 10.
        const Vec3 a = own.Min() * scale, b = own.Max() * scale;
        boxes.push_back(Bounds::FromMinMax(glm::min(a, b), glm::max(a, b)));
    }
    std::vector<Box> columnBoxes(perRow), rowBoxes(rows);
    float g = 0;
    for (size_t i = 0; i < n; ++i) {
        columnBoxes[i % perRow].Add(boxes[i]);
        rowBoxes[i / perRow].Add(boxes[i]);
        g += boxes[i].Extents.y;
    }
    // Half heights plus one padding for each child: in a single column this is half the total
    // height, which centres the column on the table's origin.
    g += padding.y * static_cast<float>(n);

    std::weak_ptr<ScrollView> scrollView;
    if (_panel && _panel->GetGameObject()) scrollView = _panel->GetGameObject()->GetComponent<ScrollView>();
    float rowOffset = 0;
    for (size_t i = 0; i < n; ++i) {
        const Bounds& b = boxes[i];
        const Box& column = columnBoxes[i % perRow];
        const Box& row = rowBoxes[i / perRow];
        auto& transform = _children[i]->GetTransform();
        // Zero or negative, as the row's box contains the child's. Half of it centres a lower
        // child in its row: 60 high in a row of 100 gives -40, so it starts 20 below the row's
        // top.
        const float d = b.Size().y - row.Height();
        const float x = column.CenterX() + padding.x;
        // Three centred children 100 high in one column with padding.y 5 give g = 165. Going down,
        // the first lands at -50 + 165 - 5 = 110 and the next two at 0 and -110; the other
        // direction mirrors this.
        const float y = direction == Direction::Down
                            ? -rowOffset - b.Extents.y - b.Center.y + g + d * 0.5f - padding.y
                            : rowOffset + b.Extents.y - b.Center.y - (g + d * 0.5f - padding.y);
        const Vec3 at(x, y, transform.LocalPosition().z);
        if (animateSmoothly) {
            // The spring goes on after this layout, so its callback holds the scroll view weakly
            // and skips it once it is gone.
            SpringPosition::Begin(*_children[i], at, animationSpeed)->OnMove = [scrollView] {
                if (auto view = scrollView.lock()) view->UpdateScrollbars();
            };
        } else {
            transform.SetLocalPosition(at);
        }
        // Advanced only after a row's last child, so the whole row shares one offset; the padding
        // counts above and below it.
        if (columns >= 1 && (i + 1) % perRow == 0) rowOffset += row.Height() + 2 * padding.y;
    }
}

void UIBetterTable::KeepWithinPanel() {
    auto* object = GetGameObject();
    auto* panelObject = _panel->GetGameObject();
    if (!object || !panelObject) return;
    const Vec4& region = _panel->ClipRegion();
    // A region without an area offers nothing to fit into.
    if (region.z <= 0 || region.w <= 0) return;
    const auto& panelTransform = panelObject->GetTransform();
    const Bounds content = Widget::CalculateBounds(*object, &panelTransform);
    auto axis = [](float min, float max, float regionMin, float regionMax, bool alignMax) {
        // Content larger than the region can't fit, so one edge is aligned: left horizontally, top
        // vertically. For a region from -200 to 200 and content from -500 to 100, the vertical
        // shift is 200 - 100 = 100. Content that fits moves just far enough to be inside.
        if (max - min > regionMax - regionMin) return alignMax ? regionMax - max : regionMin - min;
        if (min < regionMin) return regionMin - min;
        if (max > regionMax) return regionMax - max;
        return 0.0f;
    };
    const Vec3 offset(axis(content.Min().x, content.Max().x, region.x - region.z / 2, region.x + region.z / 2, false),
                      axis(content.Min().y, content.Max().y, region.y - region.w / 2, region.y + region.w / 2, true), 0);
    if (offset.x == 0 && offset.y == 0) return;
    auto& transform = object->GetTransform();
    // The difference of the two transformed points turns the panel-space offset into a world
    // offset, with the panel's scale and rotation but without its position.
    transform.SetPosition(transform.Position() + panelTransform.TransformPoint(offset) - panelTransform.TransformPoint(Vec3(0)));
    if (auto view = panelObject->GetComponent<ScrollView>()) view->UpdateScrollbars();
}

}  // namespace cv
