#pragma once
// The scene utilities, as far as the parts built so far need them: the table point under a
// screen point.
#include "engine/scene/EngineMath.h"

namespace cv {

class ISceneUtil {
public:
    virtual ~ISceneUtil() = default;
    // The point of the table surface under the screen point (pixels, bottom-left origin), in
    // the scene root's space; the zero vector when the ray misses.
    virtual Vec3 ScreenToSurfacePoint(const Vec2& screenPoint) = 0;
};

}  // namespace cv
