#pragma once
// A camera: the projection between the world and the screen that picking, framing and
// drawing share, and what the renderer draws through it (the layers of its culling mask,
// into its target texture or the screen, in the order of the cameras' depths, after
// clearing as its clear flags say). The camera looks along its transform's forward (+z)
// with +y up (the world is left-handed), in perspective or orthographic. Screen points are in
// pixels from the bottom-left corner of what it draws to, their z the distance in front of
// the camera along its forward. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Bounds.h"
#include "engine/render/EnabledSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class RenderTexture;

// What a camera clears before it draws: to the skybox (its background without one), to its
// background colour, only the depth, or nothing.
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component, public EnabledEntry {
public:
    static constexpr uint32_t EverythingMask = 0xFFFFFFFFu;

    Camera() = default;

    // The active, enabled camera on an object tagged "MainCamera" that was enabled first;
    // null when there is none.
    static Camera* Main();
    // The enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled();

    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    const Vec4& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Vec4& color) { _background = color; }
    // One bit per layer: the camera draws the renderers on the layers it holds.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    // Cameras draw from the lowest depth up, so a higher one draws over a lower one.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Where the camera draws; null for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height of the orthographic view, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // Draws the camera now, into its target, as the frame's render step would; enabled or not.
    void Render() const;

    // The vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // Width over height of what the camera draws to, unless set; 1 while that has no size.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }
    // The size in pixels the camera draws to: its target's, or else the screen's.
    float PixelWidth() const;
    float PixelHeight() const;

    Mat4 WorldToCameraMatrix() const;
    // Camera space to clip space, with z mapped to -1..1 between the clip planes; camera +z
    // becomes clip w in perspective, so nothing is mirrored.
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    float _aspect = 0;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Vec4 _background{0, 0, 0, 1};
    uint32_t _cullingMask = EverythingMask;
    float _depth = 0;
    std::shared_ptr<RenderTexture> _target;
    bool _orthographic = false;
    float _orthographicSize = 5;
};

}  // namespace cv
