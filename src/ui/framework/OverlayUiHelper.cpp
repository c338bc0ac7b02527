/*
 * Converts points, rectangles and sizes between screen, world and root space through four weak
 * references shared by the static methods. Awake publishes them in one assignment and Reset clears
 * them; the conversions look them up again on each call, so a root or camera that has died reads
 * as null. AdjustPosition and GetDetailZoomScale build on these conversions and on GetRootSize, so
 * they share its units.
 */
#include "ui/framework/OverlayUiHelper.h"

#include <cmath>

#include "base/Log.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/overlay/UICamera.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "service/records/ManifestInfo.h"

namespace cv {
namespace {
struct Published {
    std::weak_ptr<UICamera> RelativeCamera, PerfectCamera;
    std::weak_ptr<OverlayRoot> RelativeRoot, PerfectRoot;
};
// A function-local static is built on the first call, so static initialization order doesn't
// matter. The weak references don't keep the scene's objects alive.
Published& Roots() {
    static Published published;
    return published;
}
// The pointer returned owns nothing: it stays valid only while the scene still holds the root, so
// use it at once and don't store it.
OverlayRoot* RootOf(RenderCamera mode) {
    return (mode == RenderCamera::Relative ? Roots().RelativeRoot : Roots().PerfectRoot).lock().get();
}
UICamera* CameraOf(RenderCamera mode) {
    return (mode == RenderCamera::Relative ? Roots().RelativeCamera : Roots().PerfectCamera).lock().get();
}
// Without a root the world point comes back unchanged, as if the root sat at the origin with scale
// 1.
Vec3 RootLocal(OverlayRoot* root, const Vec3& world) {
    return root && root->GetGameObject() ? root->GetTransform().InverseTransformPoint(world) : world;
}
}  // namespace

void OverlayUiHelper::Awake() {
    // The order follows the fields of Published: both cameras, then both roots. Entries of one
    // type could be swapped without a compile error. A helper that wakes later replaces all four.
    Roots() = Published{UIRelativeCamera, UIPerfectCamera, UIRelativeRoot, UIPerfectRoot};
}

void OverlayUiHelper::Reset() { Roots() = Published{}; }

UICamera* OverlayUiHelper::RelativeCamera() { return CameraOf(RenderCamera::Relative); }
OverlayRoot* OverlayUiHelper::RelativeRoot() { return RootOf(RenderCamera::Relative); }
UICamera* OverlayUiHelper::PerfectCamera() { return CameraOf(RenderCamera::PixelPerfect); }
OverlayRoot* OverlayUiHelper::PerfectRoot() { return RootOf(RenderCamera::PixelPerfect); }

Vec2 OverlayUiHelper::ToRootSpace(const Vec2& screenPoint, RenderCamera mode) {
    if (mode != RenderCamera::Relative && mode != RenderCamera::PixelPerfect) return screenPoint;
    Vec3 world = UICamera::ScreenToWorldPoint(CameraOf(mode), Vec3(screenPoint, 0));
    // The camera's depth is dropped, so the point is taken in the plane z = 0 before it goes into
    // the root's coordinates.
    Vec3 local = RootLocal(RootOf(mode), Vec3(world.x, world.y, 0));
    return {local.x, local.y};
}

Vec3 OverlayUiHelper::ToWorldSpace(const Vec2& screenPoint) {
    return UICamera::ScreenToWorldPoint(RelativeCamera(), Vec3(screenPoint, 0));
}

Vec2 OverlayUiHelper::WorldToScreenSpace(const Vec3& point, RenderCamera mode) {
    if (mode != RenderCamera::Relative) mode = RenderCamera::PixelPerfect;
    Vec3 screen = UICamera::WorldToScreenPoint(CameraOf(mode), point);
    return {screen.x, screen.y};
}

OverlayRect OverlayUiHelper::GetUIRootRect(const Widget& widget, RenderCamera mode) {
    if (mode != RenderCamera::Relative) mode = RenderCamera::PixelPerfect;
    auto* root = RootOf(mode);
    if (!widget.GetGameObject()) return {};
    Vec3 world = widget.GetTransform().Position();
    Vec3 p = RootLocal(root, Vec3(world.x, world.y, 0));
    Vec3 rootScale = root && root->GetGameObject() ? root->GetTransform().LocalScale() : Vec3(1);
    Vec3 widgetScale = widget.GetTransform().LossyScale();
    // Checked before the divisions below; the rectangle keeps its position but has no size.
    if (rootScale.x == 0 || rootScale.y == 0) {
        Log::Warn("The overlay root has no scale");
        return {p.x, p.y, 0, 0};
    }
    // Dividing the widget's world scale by the root's leaves virtual pixels: width 200 at world
    // scale 0.5 under a root of scale 0.25 gives 400.
    float w = widget.Width() * widgetScale.x / rootScale.x;
    float h = widget.Height() * widgetScale.y / rootScale.y;
    Vec2 pivot = widget.PivotOffset();
    // The position is that of the pivot, so the pivot's share of the size is taken off to reach
    // the lower left corner: x 50, width 200 and pivot 0.5 give -50.
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

Vec2 OverlayUiHelper::GetRootSize(RenderCamera mode) {
    if (mode != RenderCamera::Relative) mode = RenderCamera::PixelPerfect;
    auto* root = RootOf(mode);
    if (Screen::Height() <= 0) {
        Log::Warn("The screen has no height: the overlay root has no size");
        return {0, 0};
    }
    // Without a root k is 1 and the result is the screen's own size. With an active height of 720
    // on a 2560 x 1440 screen k is 0.5, which gives 1280 x 720.
    float height = root ? static_cast<float>(root->ActiveHeight()) : static_cast<float>(Screen::Height());
    float k = height / static_cast<float>(Screen::Height());
    return {std::floor(k * static_cast<float>(Screen::Width())), std::floor(k * static_cast<float>(Screen::Height()))};
}

void OverlayUiHelper::AdjustPosition(const Widget& widget, const Vec2& position, GameObject& moveTarget,
                                     RenderCamera renderCamera) {
    Vec2 at = ToRootSpace(position, renderCamera);
    Vec2 size = GetRootSize(renderCamera);
    float a = at.x, b = at.y;
    // The target has to be placed before the corners are read, because the push below is measured
    // from where the widget lands. The coordinates are root space written as a local position, so
    // they fit a target whose parent shares the root's origin and scale.
    moveTarget.GetTransform().SetLocalPosition(Vec3(a, b, 0));
    if (!widget.GetGameObject()) return;
    auto* root = RootOf(renderCamera == RenderCamera::Relative ? RenderCamera::Relative : RenderCamera::PixelPerfect);
    Vec3 lo(0), hi(0);
    bool first = true;
    for (const auto& corner : widget.WorldCorners()) {
        Vec3 p = RootLocal(root, corner);
        // The first corner seeds both bounds; starting from zero would draw the screen centre into
        // the box.
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    float halfW = size.x / 2, halfH = size.y / 2;
    // Root space has its origin at the centre, so the edges lie at plus and minus half the size.
    // With a width of 1280, a right edge at 700 and a at 600, a becomes 540.
    if (lo.x < -halfW)
        a += -halfW - lo.x;
    else if (hi.x > halfW)
        a -= hi.x - halfW;
    if (lo.y < -halfH)
        b += -halfH - lo.y;
    else if (hi.y > halfH)
        b -= hi.y - halfH;
    moveTarget.GetTransform().SetLocalPosition(Vec3(a, b, 0));
}

float OverlayUiHelper::GetDetailZoomScale(const ManifestInfo& manifestInfo, RenderCamera mode, const Vec3& bounding) {
    const auto& atlases = manifestInfo.Atlases;
    // Only the first sprite of the first atlas sets the scale; an element without one stays at 1.
    if (!atlases || atlases->empty() || atlases->front().Sprites.empty()) return 1;
    const auto& sprite = atlases->front().Sprites.front();
    if (bounding.y <= 0 || sprite.Width <= 0 || sprite.Height <= 0) {
        Log::Warn("Detail zoom of {0}: no bounding height or picture size, scale 1", manifestInfo.ElementName);
        return 1;
    }
    Vec2 size = GetRootSize(mode);
    if (Screen::Height() <= 0) return 1;
    // The share of the root the picture may fill: 0.98 on screens wider than 3:2, 0.75 otherwise.
    float c = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) > 1.5f ? 0.98f : 0.75f;
    float width = static_cast<float>(sprite.Width), height = static_cast<float>(sprite.Height);
    float fx = size.x * c < width ? size.x * c / width : 1;
    float fy = size.y * c < height ? size.y * c / height : 1;
    // The smaller factor makes both sides fit, and neither exceeds 1. For a root of 1280 x 720 on
    // a 16:9 screen, a picture of 800 x 1000 and a bounding height of 500, fx is 1 and fy is
    // 0.7056, so the scale is 2 * 0.7056 = 1.4112 and the bounding box ends 705.6 high.
    return height / bounding.y * std::min(fx, fy);
}

Vec3 OverlayUiHelper::CornerByPoint(const Widget& widget, Pivot pivot) {
    if (pivot == Pivot::Center) return Vec3(0);
    auto corners = widget.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    switch (pivot) {
        case Pivot::TopLeft: return corners[1];
        // Side middles are averages of two neighbouring corners, so they also hold for a rotated
        // widget.
        case Pivot::Top: return (corners[1] + corners[2]) * 0.5f;
        case Pivot::TopRight: return corners[2];
        case Pivot::Left: return (corners[0] + corners[1]) * 0.5f;
        case Pivot::Right: return (corners[2] + corners[3]) * 0.5f;
        case Pivot::BottomLeft: return corners[0];
        case Pivot::Bottom: return (corners[0] + corners[3]) * 0.5f;
        case Pivot::BottomRight: return corners[3];
        case Pivot::Center: break;
    }
    return Vec3(0);
}

}  // namespace cv
