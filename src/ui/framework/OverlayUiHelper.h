#pragma once
// What every view needs of the two overlay roots: the roots and their UI cameras, points,
// rectangles and sizes between screen, world and root space, popup placement inside the
// screen and the zoom of an element's detail. The component publishes the roots it was
// given when it wakes; until then the operations have no roots and give neutral values.
//
// Root space: a root's local coordinates (virtual pixels, origin at the screen centre, y
// up); screen points: device pixels from the bottom-left corner. `Relative` (0) uses the
// relative root and camera, `PixelPerfect` (1) the pixel-perfect ones; ToRootSpace gives
// any other value back unchanged, the other operations take it as PixelPerfect.
// Divisions by a zero screen height or a zero bound give a neutral value with a warning.
#include <memory>

#include "app/ShowMethod.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/Pivot.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

class GameObject;
class OverlayRoot;
class UICamera;
class Widget;
struct ManifestInfo;

class OverlayUiHelper final : public Behaviour {
public:
    // Set in the overlay scene.
    std::weak_ptr<UICamera> UIRelativeCamera;
    std::weak_ptr<OverlayRoot> UIRelativeRoot;
    std::weak_ptr<UICamera> UIPerfectCamera;
    std::weak_ptr<OverlayRoot> UIPerfectRoot;

    static UICamera* RelativeCamera();
    static OverlayRoot* RelativeRoot();
    static UICamera* PerfectCamera();
    static OverlayRoot* PerfectRoot();

    static Vec2 ToRootSpace(const Vec2& screenPoint, RenderCamera cameraRenderMode = RenderCamera::Relative);
    static Vec3 ToWorldSpace(const Vec2& screenPoint);
    static Vec2 WorldToScreenSpace(const Vec3& point, RenderCamera cameraMode = RenderCamera::Relative);
    static OverlayRect GetUIRootRect(const Widget& widget, RenderCamera cameraRenderMode = RenderCamera::Relative);
    static Vec2 GetRootSize(RenderCamera cameraRenderMode = RenderCamera::Relative);
    // Moves `moveTarget` so that `widget` lies at the screen position, then pushes it back
    // inside the screen; where it sticks out on both sides the left and bottom edges win.
    static void AdjustPosition(const Widget& widget, const Vec2& position, GameObject& moveTarget,
                               RenderCamera renderCamera = RenderCamera::PixelPerfect);
    static float GetDetailZoomScale(const ManifestInfo& manifestInfo, RenderCamera cameraRenderMode, const Vec3& bounding);
    // A corner or side middle of the widget in world space; Center gives the zero vector.
    static Vec3 CornerByPoint(const Widget& widget, Pivot pivot);

    // Forgets the published roots (tests).
    static void Reset();

protected:
    // Published as soon as the component wakes, before any window starts.
    void Awake() override;
};

}  // namespace cv
