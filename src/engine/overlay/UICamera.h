#pragma once
// The camera of an overlay root: an orthographic view in which one world unit is one screen
// pixel, centred on the camera's position, y upwards. It also reports what the pointer-event
// system last saw: the pointer position, the touch id and the hovered object. Main thread
// only.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class UICamera final : public Component {
public:
    UICamera() = default;

    // A screen point (pixels, bottom-left origin) and depth into the world; a null camera
    // stands for one at the world origin.
    static Vec3 ScreenToWorldPoint(const UICamera* camera, const Vec3& screen);
    static Vec3 WorldToScreenPoint(const UICamera* camera, const Vec3& world);
    Vec3 ScreenToWorldPoint(const Vec3& screen) const { return ScreenToWorldPoint(this, screen); }
    Vec3 WorldToScreenPoint(const Vec3& world) const { return WorldToScreenPoint(this, world); }

    static Vec2 LastEventPosition();
    static int32_t CurrentTouchId();
    static GameObject* HoveredObject();
};

}  // namespace cv
