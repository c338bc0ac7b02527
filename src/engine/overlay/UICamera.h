#pragma once
// The camera of an overlay root: an orthographic view in which one world unit is one screen
// pixel, centred on the camera's position, y upwards. It also reports what the pointer-event
// system last saw: the pointer position, the touch id and the hovered object. The renderer
// draws the mesh renderers on the layers of its culling mask (the "UI" layer unless set)
// through it, after the scene's cameras and over what they drew: a 3D model inside a widget.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class GameObject;

class UICamera final : public Component {
public:
    UICamera();

    // A screen point (pixels, bottom-left origin) and depth into the world; a null camera
    // stands for one at the world origin.
    static Vec3 ScreenToWorldPoint(const UICamera* camera, const Vec3& screen);
    static Vec3 WorldToScreenPoint(const UICamera* camera, const Vec3& world);
    Vec3 ScreenToWorldPoint(const Vec3& screen) const { return ScreenToWorldPoint(this, screen); }
    Vec3 WorldToScreenPoint(const Vec3& world) const { return WorldToScreenPoint(this, world); }

    // One bit per layer: what drop areas it sees and which renderers it draws.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    // The enabled UI cameras, in the order they were enabled.
    static const std::vector<UICamera*>& AllEnabled();

    static Vec2 LastEventPosition();
    static int32_t CurrentTouchId();
    static GameObject* HoveredObject();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t _cullingMask;
};

}  // namespace cv
