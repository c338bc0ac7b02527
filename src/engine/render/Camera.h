#pragma once
// A perspective camera: the projection between the world and the screen that picking and
// framing need. It draws nothing; the render back end reads its matrices. The camera looks
// along its transform's forward (+z) with +y up (the world is left-handed); screen points are
// in pixels from the bottom-left corner of the screen, their z the distance in front of the
// camera along its forward. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/scene/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Camera final : public Component {
public:
    Camera() = default;

    // The active, enabled camera on an object tagged "MainCamera" that was enabled first;
    // null when there is none.
    static Camera* Main();

    // The vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    // Width over height of the screen, unless set; 1 while the screen has no size.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }
    // The size in pixels the camera draws to: the screen's.
    float PixelWidth() const;
    float PixelHeight() const;

    Mat4 WorldToCameraMatrix() const;
    // Camera space to clip space, with z mapped to -1..1 between the clip planes.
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
};

}  // namespace cv
