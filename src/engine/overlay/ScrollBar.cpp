#include "engine/overlay/ScrollBar.h"

#include <algorithm>

#include "engine/overlay/OverlayRoot.h"

namespace cv {

void ScrollBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    OnChangeSignal.Dispatch(_value);
}

void ScrollBar::SetBarSize(float size) { _barSize = std::clamp(size, 0.0f, 1.0f); }

void ScrollBar::OnDrag(const Vec2& delta) {
    auto* root = Root();
    float pixels = root ? root->PixelScale() : 1.0f;
    float travel = (_direction == Direction::Vertical ? Height() : Width()) * (1 - _barSize) * pixels;
    if (travel <= 0) return;
    SetValue(_value + (_direction == Direction::Vertical ? delta.y : delta.x) / travel);
}

}  // namespace cv
