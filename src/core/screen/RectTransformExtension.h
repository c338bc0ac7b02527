#pragma once
// Whether a user-interface rectangle is on screen, from its four world corners. Without a
// camera the corners are taken as screen points already.
#include <array>
#include <cstdint>

#include "engine/scene/EngineMath.h"

namespace cv {

class Camera;
class GameObject;

class RectTransformExtension {
public:
    using Corners = std::array<Vec3, 4>;

    // Corners inside the screen rectangle [0, width) x [0, height): 0 to 4.
    static int32_t CountCornersVisibleFrom(const Corners& worldCorners, const Camera* camera);
    // The rectangle's object is active in the scene and one corner counts.
    static bool IsVisibleFrom(const GameObject& rectangle, const Corners& worldCorners, const Camera* camera);
    // Active and all four corners count.
    static bool IsFullyVisibleFrom(const GameObject& rectangle, const Corners& worldCorners, const Camera* camera);
};

}  // namespace cv
