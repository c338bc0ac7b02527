#pragma once
// A scroll bar: a value from 0 to 1 that dragging along the bar moves; the thumb covers
// `BarSize` of the bar. A thumb widget, when set, is laid over the bar where the value puts
// it (a child of the bar: the bottom or left end at 0, the top or right end at 1).
#include <cstdint>
#include <memory>

#include "engine/input/IPointerHandler.h"
#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class ScrollBar : public Widget, public IPointerHandler {
public:
    enum class Direction : int32_t { Vertical = 0, Horizontal = 1 };

    ScrollBar() { SetHitTarget(true); }

    Signal<float> OnChangeSignal;

    float Value() const { return _value; }
    void SetValue(float value);
    float BarSize() const { return _barSize; }
    void SetBarSize(float size);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    // The widget that shows the thumb; it is placed and sized at once and at every change.
    void SetThumb(const std::shared_ptr<Widget>& thumb);
    std::shared_ptr<Widget> Thumb() const { return _thumb.lock(); }

    // The pointer's movement in screen pixels; up and right raise the value.
    void OnDrag(const Vec2& delta) override;

private:
    void PlaceThumb();

    std::weak_ptr<Widget> _thumb;
    float _value = 0;
    float _barSize = 0.25f;
    Direction _direction = Direction::Vertical;
};

}  // namespace cv
