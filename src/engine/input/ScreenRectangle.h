#pragma once
// The least hit rectangle: a fixed screen rectangle with a depth on its object, registered
// while it is active and enabled. Panels that need no widget toolkit use it directly.
#include "engine/input/IHitRectangle.h"
#include "engine/scene/Component.h"

namespace cv {

class ScreenRectangle final : public Component, public IHitRectangle {
public:
    ScreenRectangle() = default;

    // Bottom-left corner and size in pixels.
    void SetRect(const Vec2& origin, const Vec2& size) {
        _origin = origin;
        _size = size;
    }
    void SetDepth(int32_t depth) { _depth = depth; }

    GameObject* HitObject() const override { return GetGameObject(); }
    bool HitTest(const Vec2& p) const override {
        return p.x >= _origin.x && p.x < _origin.x + _size.x && p.y >= _origin.y && p.y < _origin.y + _size.y;
    }
    int32_t HitDepth() const override { return _depth; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 _origin{0, 0};
    Vec2 _size{0, 0};
    int32_t _depth = 0;
};

}  // namespace cv
