#pragma once
// A colour (red, green, blue, alpha) animated channel by channel through a getter and a
// setter, such as a material's colour. With an owner, the tween ends when the owner's object
// is destroyed, so the setter never reaches a material that is gone.
#include <functional>
#include <memory>

#include "engine/runtime/Tween.h"
#include "engine/scene/Component.h"

namespace cv {

class ColorTweenProperty final : public TweenProperty {
public:
    ColorTweenProperty(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& end,
                       const Component* owner = nullptr);
    void Prepare() override { _start = _get ? _get() : Vec4(0); }
    void Apply(float t) override {
        if (_set && Alive()) _set(_start + (_end - _start) * t);
    }
    bool Alive() const override;

private:
    std::function<Vec4()> _get;
    std::function<void(const Vec4&)> _set;
    Vec4 _start{0}, _end;
    bool _owned;
    std::weak_ptr<const Component> _owner;
};

}  // namespace cv
