/*
 * Scrolls by setting the content's local y between 0 and Range, the height by which the content
 * exceeds the clip region. Scroll and OnDrag turn their distance into a share of that range and,
 * like the bar's listener, go through SetPosition, which moves the content and then updates the
 * bar. The position is read back from the transform and not stored, so moves made elsewhere count
 * too.
 */
#include "engine/overlay/ScrollView.h"

#include <algorithm>

#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/ScrollBar.h"
#include "engine/overlay/Widget.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
float ViewHeight(const GameObject& object) {
    auto panel = object.GetComponent<ClipPanel>();
    return panel ? panel->ClipRegion().w : 0;
}
}  // namespace

float ScrollView::Range() const {
    auto content = Content.lock();
    if (!content || !GetGameObject()) return 0;
    // The content's height without its offset: its bounds in its own frame.
    Bounds bounds = Widget::CalculateBounds(*content, &content->GetTransform());
    // Content 1000 high in a region 400 high can move 600; content that fits gives 0, not a
    // negative range.
    return std::max(0.0f, bounds.Size().y - ViewHeight(*GetGameObject()));
}

float ScrollView::Position() const {
    auto content = Content.lock();
    float range = Range();
    // The range is checked before the division, as fitting content has a range of 0. A local y of
    // 150 in a range of 600 reads as 0.25.
    return content && range > 0 ? std::clamp(content->GetTransform().LocalPosition().y / range, 0.0f, 1.0f) : 0;
}

void ScrollView::SetPosition(float position) {
    auto content = Content.lock();
    if (!content) return;
    Vec3 at = content->GetTransform().LocalPosition();
    at.y = std::clamp(position, 0.0f, 1.0f) * Range();
    content->GetTransform().SetLocalPosition(at);
    UpdateScrollbars();
}

void ScrollView::Scroll(float amount) {
    float range = Range();
    if (range <= 0) return;
    SetPosition(Position() + amount / range);
}

void ScrollView::OnDrag(const Vec2& delta) {
    auto* root = GetGameObject() ? GetGameObject()->GetComponentInParent<OverlayRoot>(true).get() : nullptr;
    Scroll(delta.y / (root ? root->PixelScale() : 1.0f));
}

void ScrollView::Start() {
    if (auto bar = VerticalScrollBar.lock())
        _barListener = bar->OnChangeSignal.AddListener([this](float value) {
            if (!_syncing) SetPosition(value);
        });
    // The content's position wins over whatever value the bar held before.
    UpdateScrollbars();
}

void ScrollView::OnDestroy() {
    // The listener captures a plain `this`, so it has to go before the view does: the bar may live
    // longer.
    if (auto bar = VerticalScrollBar.lock()) bar->OnChangeSignal.RemoveListener(_barListener);
}

void ScrollView::UpdateScrollbars() {
    auto bar = VerticalScrollBar.lock();
    if (!bar) return;
    // SetValue dispatches to the listener from Start; the flag keeps it from calling SetPosition,
    // which would lead back here.
    _syncing = true;
    bar->SetValue(Position());
    // Range plus view height is the content's height, or the view's own when the content fits: 400
    // of 1000 gives a bar size of 0.4, fitting content gives 1.
    float content = Range() + (GetGameObject() ? ViewHeight(*GetGameObject()) : 0);
    if (content > 0 && GetGameObject()) bar->SetBarSize(ViewHeight(*GetGameObject()) / content);
    _syncing = false;
}

}  // namespace cv
