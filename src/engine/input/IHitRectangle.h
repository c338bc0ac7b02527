#pragma once
// A screen rectangle that takes pointer input before the 3D scene: overlay widgets implement
// it and register with the pointer-event system while they are shown. Of the rectangles
// under the pointer the one of the highest depth wins.
#include <cstdint>

#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class IHitRectangle {
public:
    virtual ~IHitRectangle() = default;
    // The object that receives the notifications.
    virtual GameObject* HitObject() const = 0;
    // Whether a screen point (pixels, bottom-left origin) lies on it.
    virtual bool HitTest(const Vec2& screenPoint) const = 0;
    virtual int32_t HitDepth() const = 0;
};

}  // namespace cv
