/*
 * Judges visibility by projecting four corners to screen points and counting those inside the
 * screen. Both tests share that count, one asking for any corner and the other for all four, and
 * skip it when the object is inactive.
 */
#include "core/screen/RectTransformExtension.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {

int32_t RectTransformExtension::CountCornersVisibleFrom(const Corners& worldCorners, const Camera* camera) {
    float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    int32_t count = 0;
    for (const Vec3& corner : worldCorners) {
        Vec3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
        // The upper edges are excluded: on a screen 1920 wide, x = 1919.5 counts and x = 1920 does
        // not.
        if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) ++count;
    }
    return count;
}

bool RectTransformExtension::IsVisibleFrom(const GameObject& rectangle, const Corners& worldCorners,
                                           const Camera* camera) {
    return rectangle.ActiveInHierarchy() && CountCornersVisibleFrom(worldCorners, camera) > 0;
}

bool RectTransformExtension::IsFullyVisibleFrom(const GameObject& rectangle, const Corners& worldCorners,
                                                const Camera* camera) {
    return rectangle.ActiveInHierarchy() && CountCornersVisibleFrom(worldCorners, camera) == 4;
}

}  // namespace cv
