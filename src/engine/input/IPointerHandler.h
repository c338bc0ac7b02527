#pragma once
// The pointer notifications a component receives for its object from the pointer-event
// system. Every one does nothing unless overridden.
#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPress(bool isDown) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnLongPress() {}
    virtual void OnHover(bool isOver) {}
    virtual void OnSelect(bool selected) {}
    virtual void OnDragStart() {}
    // The pointer's movement in pixels since the previous drag notification.
    virtual void OnDrag(const Vec2& delta) {}
    // This object is under the pointer while `dragged` is dragged (it may be this object).
    virtual void OnDragOver(GameObject* dragged) {}
    virtual void OnDragOut(GameObject* dragged) {}
    virtual void OnDragEnd() {}
    // The wheel turned over this object (the hovered one): up is positive.
    virtual void OnScroll(float delta) {}
    // The pointer rested on this object long enough for its tooltip (true), or the tooltip
    // that showed is to go (false).
    virtual void OnTooltip(bool show) {}
};

}  // namespace cv
