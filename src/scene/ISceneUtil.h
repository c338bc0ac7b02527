#pragma once
// The table scene's helpers, as far as the parts built so far need them: the scene's camera,
// the display colour of a seat colour, what touches a group of elements, and the table point
// under a screen point.
#include <cstdint>
#include <vector>

#include "engine/scene/EngineMath.h"

namespace cv {

class Camera;
class SceneElement;

class ISceneUtil {
public:
    virtual ~ISceneUtil() = default;
    // The engine camera of the table scene; null while there is none.
    virtual Camera* GetCamera() = 0;
    // The display colour of a seat colour id.
    virtual Vec4 GetColorById(int32_t colorId) = 0;
    // The elements and every element touching them, directly or through others (unlocked
    // boards are not searched from); without the given ones when `excludeInitial`.
    virtual std::vector<SceneElement*> CollectCollisions(const std::vector<SceneElement*>& elements,
                                                         bool excludeInitial) = 0;
    // The point of the table surface under the screen point (pixels, bottom-left origin), in
    // the scene root's space; the zero vector when the ray misses.
    virtual Vec3 ScreenToSurfacePoint(const Vec2& screenPoint) = 0;
};

}  // namespace cv
