#pragma once
// The look of the element under the pointer: a white element darkens, any other brightens
// (by 0.35 on each colour channel; alpha stays). Locked elements keep their look unless they
// are containers that hold something, or the caller forces it (clearing the hover of an
// element that has just been locked). Elements the local player may not select never show it.
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"

namespace cv {

class SceneElement;

class ElementHoverView : public Component {
public:
    static constexpr float HoverShift = 0.35f;

    virtual ElementHoverView* Init(SceneElement& element);
    virtual void SetHover(bool isOver, bool forced);
    bool IsHovered() const { return _isHovered; }

    // The hover colour of a colour: white darkens, anything else brightens.
    static Vec4 HoverColor(const Vec4& color);

protected:
    // Null when missing or destroyed.
    SceneElement* Element() const { return _element.Get(); }

    bool _isHovered = false;

private:
    Handle<SceneElement> _element;
};

}  // namespace cv
