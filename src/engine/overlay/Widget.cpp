/*
 * Lays out a widget's rectangle, answers hit tests on it and keeps its registration with the
 * pointer-event system in step with its state. Anchors are resolved once when set and again on
 * each update, by taking the target's world corners into the parent's space and deriving position,
 * and for side anchors also size. Hit tests go the other way, from the screen through the root's
 * camera into local space, where the rectangle is aligned with the axes. The registration flag
 * ensures that a widget is added once and removed once.
 */
#include "engine/overlay/Widget.h"

#include <algorithm>
#include <limits>

#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/scene/GameObject.h"

namespace cv {

// A negative size becomes 0, so the local minimum never lies beyond the maximum.
void Widget::SetSize(float width, float height) {
    _width = std::max(0.0f, width);
    _height = std::max(0.0f, height);
}

void Widget::SetAnchor(Widget* target, float left, float bottom, float right, float top) {
    _anchor = Anchor{};
    // The old anchor is already gone here, so null or the widget itself just clears it and leaves
    // position and size as they are.
    if (!target || target == this) return;
    // The anchor holds the target weakly and does not keep it alive; the target must already be
    // owned by a shared pointer.
    _anchor = Anchor{std::static_pointer_cast<Widget>(target->shared_from_this()), left, bottom, right, top};
    UpdateAnchors();
}

void Widget::SetPointAnchor(Widget* target, Pivot point, float x, float y) {
    _anchor = Anchor{};
    if (!target || target == this) return;
    _anchor = Anchor{std::static_pointer_cast<Widget>(target->shared_from_this()), x, y, 0, 0, true, point};
    UpdateAnchors();
}

// A point anchor reads only Left and Bottom, so shifting all four offsets serves both kinds.
void Widget::OffsetAnchors(float x, float y) {
    _anchor.Left += x;
    _anchor.Right += x;
    _anchor.Bottom += y;
    _anchor.Top += y;
    UpdateAnchors();
}

void Widget::UpdateAnchors() {
    auto target = _anchor.Target.lock();
    auto* object = GetGameObject();
    if (!target || !object || !target->GetGameObject()) return;
    // The target's corners in the space of this widget's parent, where its position lives.
    auto corners = target->WorldCorners();
    const Transform* parent = object->Parent() ? &object->Parent()->GetTransform() : nullptr;
    // Corners 0 and 2 are the bottom-left and top-right, enough to span the target as long as it
    // is not turned against this parent.
    Vec3 lo = parent ? parent->InverseTransformPoint(corners[0]) : corners[0];
    Vec3 hi = parent ? parent->InverseTransformPoint(corners[2]) : corners[2];
    Vec3 position = object->GetTransform().LocalPosition();
    if (_anchor.ToPoint) {
        // The fractions run from 0 at the left or bottom to 1 at the right or top: between 100 and
        // 300, a fraction of 0.5 and an offset of 10 give x = 210.
        const Vec2 at = PivotFractions(_anchor.Point);
        position.x = lo.x + (hi.x - lo.x) * at.x + _anchor.Left;
        position.y = lo.y + (hi.y - lo.y) * at.y + _anchor.Bottom;
        object->GetTransform().SetLocalPosition(position);
        return;
    }
    Vec3 scale = object->GetTransform().LocalScale();
    // A zero scale counts as 1 to keep the division below finite.
    float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    float left = lo.x + _anchor.Left, right = hi.x + _anchor.Right;
    float bottom = lo.y + _anchor.Bottom, top = hi.y + _anchor.Top;
    // The sides are in the parent's space but the size is in the widget's own, hence the division:
    // sides at 10 and 210 with a scale of 2 give a width of 100.
    SetSize((right - left) / sx, (top - bottom) / sy);
    Vec2 pivot = PivotOffset();
    // Places the pivot, not a corner: with sides at 10 and 210 a centred pivot goes to 110. The z
    // read at the start is kept.
    position.x = left + (right - left) * pivot.x;
    position.y = bottom + (top - bottom) * pivot.y;
    object->GetTransform().SetLocalPosition(position);
}

std::array<Vec3, 4> Widget::WorldCorners() const {
    Vec2 lo = LocalMin(), hi = LocalMax();
    std::array<Vec3, 4> local{Vec3(lo.x, lo.y, 0), Vec3(lo.x, hi.y, 0), Vec3(hi.x, hi.y, 0), Vec3(hi.x, lo.y, 0)};
    if (!GetGameObject()) return local;
    for (auto& corner : local) corner = GetTransform().TransformPoint(corner);
    return local;
}

Vec2 Widget::ScreenCentre() const {
    const auto corners = WorldCorners();
    auto* root = Root();
    // The midpoint of two opposite corners is the centre of the rectangle wherever the pivot lies.
    return Vec2(UICamera::WorldToScreenPoint(root ? root->Camera() : nullptr, (corners[0] + corners[2]) * 0.5f));
}

ClipPanel* Widget::Panel() const {
    auto* object = GetGameObject();
    return object ? object->GetComponentInParent<ClipPanel>(true).get() : nullptr;
}

OverlayRoot* Widget::Root() const {
    auto* object = GetGameObject();
    return object ? object->GetComponentInParent<OverlayRoot>(true).get() : nullptr;
}

Bounds Widget::CalculateBounds(const GameObject& subtree, const Transform* relativeTo, bool includeInactive) {
    // Starts inverted, so the first corner replaces both ends.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const auto& widget : subtree.GetComponentsInChildren<Widget>(includeInactive)) {
        // Besides inactive objects this drops widgets that are themselves disabled.
        if (!includeInactive && !widget->IsActiveAndEnabled()) continue;
        for (const auto& corner : widget->WorldCorners()) {
            Vec3 p = relativeTo ? relativeTo->InverseTransformPoint(corner) : corner;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            any = true;
        }
    }
    // Without a corner the limits are still inverted and must not reach the result.
    if (!any) {
        Vec3 origin = subtree.GetTransform().Position();
        return Bounds(relativeTo ? relativeTo->InverseTransformPoint(origin) : origin, Vec3(0));
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void Widget::SetHitTarget(bool hitTarget) {
    _hitTarget = hitTarget;
    bool shouldRegister = _hitTarget && IsActiveAndEnabled();
    // Makes repeated calls harmless: the event system hears only of real changes.
    if (shouldRegister == _registered) return;
    _registered = shouldRegister;
    if (_registered)
        PointerEventSystem::Instance().AddHitRectangle(this);
    else
        PointerEventSystem::Instance().RemoveHitRectangle(this);
}

bool Widget::HitTest(const Vec2& screenPoint) const {
    if (!GetGameObject()) return false;
    auto* root = Root();
    // The point is taken at depth 0, and the z of the local result is ignored.
    Vec3 world = UICamera::ScreenToWorldPoint(root ? root->Camera() : nullptr, Vec3(screenPoint, 0));
    Vec3 local = GetTransform().InverseTransformPoint(world);
    Vec2 lo = LocalMin(), hi = LocalMax();
    // The half-open range gives a shared edge to one neighbour only: a centred widget 100 wide is
    // hit at -50 but not at 50.
    return local.x >= lo.x && local.x < hi.x && local.y >= lo.y && local.y < hi.y;
}

int32_t Widget::HitDepth() const {
    auto* panel = Panel();
    // Panel depth outweighs widget depth while widget depths stay well under 100000: panel 2 with
    // widget 5 gives 200005. The 64-bit product cannot overflow before the clamp. A widget without
    // a panel counts as panel depth 0.
    int64_t depth = static_cast<int64_t>(panel ? panel->Depth() : 0) * 100000 + _depth;
    return static_cast<int32_t>(std::clamp<int64_t>(depth, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Passing the stored wish again registers the widget now that it is active.
void Widget::OnEnable() { SetHitTarget(_hitTarget); }

// Leaves the hit-target wish untouched, so enabling the widget again restores its registration.
void Widget::OnDisable() {
    if (!_registered) return;
    _registered = false;
    PointerEventSystem::Instance().RemoveHitRectangle(this);
}

void Widget::Update() {
    // Follows a target that moves or resizes; once the target is gone the widget stays where it
    // last was.
    if (!_anchor.Target.expired()) UpdateAnchors();
}

}  // namespace cv
