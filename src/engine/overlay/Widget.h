#pragma once
// The base of every overlay widget: a rectangle of virtual pixels around its pivot, with a
// colour and alpha, a drawing depth inside the clip panel that draws it, and optional
// anchors that keep its sides at fixed offsets from another widget's sides, or its pivot at a
// fixed offset from a point of another widget (a corner, the middle of a side, the centre).
//
// A widget that is a hit target takes pointer input through the pointer-event system while
// it is active and enabled: it is hit where the point lies in its rectangle (left and bottom
// edges inclusive, right and top exclusive), and of several widgets under a point the one of
// the highest panel depth, then the highest widget depth, wins. Main thread only.
#include <array>
#include <cstdint>

#include "engine/input/IHitRectangle.h"
#include "engine/overlay/Pivot.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Bounds.h"

namespace cv {

class ClipPanel;
class OverlayRoot;
class UICamera;

class Widget : public Behaviour, public IHitRectangle {
public:
    Widget() = default;

    float Width() const { return _width; }
    float Height() const { return _height; }
    Vec2 Size() const { return {_width, _height}; }
    void SetSize(float width, float height);

    Pivot GetPivot() const { return _pivot; }
    void SetPivot(Pivot pivot) { _pivot = pivot; }
    Vec2 PivotOffset() const { return PivotFractions(_pivot); }

    const Vec4& Color() const { return _color; }
    void SetColor(const Vec4& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    int32_t Depth() const { return _depth; }
    void SetDepth(int32_t depth) { _depth = depth; }

    // Keeps the sides at these offsets (virtual pixels, outwards positive on the right and
    // top, inwards positive on the left and bottom) from the target's sides; null clears.
    void SetAnchor(Widget* target, float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Keeps the widget's pivot at the target's `point` moved by (x, y) virtual pixels, its size
    // as it is: a button in a corner of the screen stays in that corner as the screen changes.
    // Replaces side anchors; null clears.
    void SetPointAnchor(Widget* target, Pivot point, float x = 0, float y = 0);
    Widget* AnchorTarget() const { return _anchor.Target.lock().get(); }
    // The offsets of the anchor: left, bottom, right, top.
    Vec4 AnchorOffsets() const { return {_anchor.Left, _anchor.Bottom, _anchor.Right, _anchor.Top}; }
    // Adds x to the left and right offsets and y to the bottom and top ones: an anchored
    // widget moves by (x, y) against its target; one without anchors stays where it is.
    void OffsetAnchors(float x, float y);
    // Applies the anchors now rather than at the next frame.
    void UpdateAnchors();

    // The rectangle in the widget's own space: x from the left edge, y from the bottom edge.
    Vec2 LocalMin() const { return {-_width * PivotOffset().x, -_height * PivotOffset().y}; }
    Vec2 LocalMax() const { return LocalMin() + Size(); }
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec3, 4> WorldCorners() const;
    // The screen point of the widget's centre, through its overlay root's camera: where a press
    // on the widget lands.
    Vec2 ScreenCentre() const;

    // The clip panel that draws this widget: the nearest one on the object or above it.
    ClipPanel* Panel() const;
    // The overlay root the widget lives under, or null.
    OverlayRoot* Root() const;

    // The box around every active widget of a subtree (inactive ones too when asked), in the
    // space of `relativeTo` (world space when null); empty (zero size at the subtree's origin)
    // when there is none.
    static Bounds CalculateBounds(const GameObject& subtree, const Transform* relativeTo = nullptr,
                                  bool includeInactive = false);

    bool IsHitTarget() const { return _hitTarget; }
    void SetHitTarget(bool hitTarget);
    GameObject* HitObject() const override { return GetGameObject(); }
    bool HitTest(const Vec2& screenPoint) const override;
    int32_t HitDepth() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Anchor {
        std::weak_ptr<Widget> Target;
        float Left = 0, Bottom = 0, Right = 0, Top = 0;
        // A point anchor: the target's point that the pivot keeps to, moved by (Left, Bottom).
        bool ToPoint = false;
        Pivot Point = Pivot::Center;
    };

    float _width = 100;
    float _height = 100;
    Pivot _pivot = Pivot::Center;
    Vec4 _color{1, 1, 1, 1};
    int32_t _depth = 0;
    Anchor _anchor;
    bool _hitTarget = false;
    bool _registered = false;
};

}  // namespace cv
