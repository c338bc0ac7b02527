#pragma once
// The widget of a counter element (template "elements/CounterWidget"): the box, in the overlay
// toolkit's units, that the counter's number label fills.
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class CounterWidget final : public Component {
public:
    const Vec2& Size() const { return _size; }
    void SetSize(const Vec2& size) { _size = size; }

private:
    Vec2 _size{0, 0};
};

}  // namespace cv
