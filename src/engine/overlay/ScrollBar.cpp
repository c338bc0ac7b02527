/*
 * Keeps a value between 0 and 1 and lays the thumb over the bar to match. A drag ends in SetValue,
 * which clamps, places the thumb and only then tells the listeners, so they find the thumb already
 * moved. A new bar size, direction or thumb places the thumb again without a dispatch.
 */
#include "engine/overlay/ScrollBar.h"

#include <algorithm>

#include "engine/overlay/OverlayRoot.h"
#include "engine/scene/Transform.h"

namespace cv {

void ScrollBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // An unchanged value ends here, so a listener that sets the same value again causes no endless
    // round of dispatches.
    if (value == _value) return;
    _value = value;
    PlaceThumb();
    OnChangeSignal.Dispatch(_value);
}

void ScrollBar::SetBarSize(float size) {
    _barSize = std::clamp(size, 0.0f, 1.0f);
    PlaceThumb();
}

void ScrollBar::SetDirection(Direction direction) {
    _direction = direction;
    PlaceThumb();
}

void ScrollBar::SetThumb(const std::shared_ptr<Widget>& thumb) {
    _thumb = thumb;
    PlaceThumb();
}

void ScrollBar::PlaceThumb() {
    auto thumb = _thumb.lock();
    if (!thumb) return;
    // The bar's centre in its own space, then the thumb's centre along it.
    const Vec2 centre = (LocalMin() + LocalMax()) * 0.5f;
    const bool vertical = _direction == Direction::Vertical;
    const float length = vertical ? Height() : Width();
    // Never shorter than it is thick: a small bar size keeps a round knob round.
    const float size = std::min(length, std::max(length * _barSize, vertical ? thumb->Width() : thumb->Height()));
    // The thumb's centre travels only the length the thumb leaves free: with a length of 200 and a
    // size of 50, the value 0 gives -75 and 1 gives 75, which keeps both ends on the bar.
    const float along = (_value - 0.5f) * (length - size);
    Vec3 at = thumb->GetTransform().LocalPosition();
    if (vertical) {
        thumb->SetSize(thumb->Width(), size);
        at = Vec3(centre.x, centre.y + along, at.z);
    } else {
        thumb->SetSize(size, thumb->Height());
        at = Vec3(centre.x + along, centre.y, at.z);
    }
    thumb->GetTransform().SetLocalPosition(at);
}

void ScrollBar::OnDrag(const Vec2& delta) {
    auto* root = Root();
    float pixels = root ? root->PixelScale() : 1.0f;
    // Screen pixels for the whole range: a length of 200, a bar size of 0.25 and a scale of 1.5
    // give 225, so a drag of 45 adds 0.2.
    float travel = (_direction == Direction::Vertical ? Height() : Width()) * (1 - _barSize) * pixels;
    // A bar size of 1 leaves no travel to divide by.
    if (travel <= 0) return;
    SetValue(_value + (_direction == Direction::Vertical ? delta.y : delta.x) / travel);
}

}  // namespace cv
