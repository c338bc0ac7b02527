/*
 * Builds the view and projection matrices from the transform and the lens settings, and maps
 * points to the screen and back with them. Nothing is cached, so each call sees the current pose,
 * target and screen size. ScreenPointToRay works from the same settings without inverting a
 * matrix, so a change to ProjectionMatrix has to be repeated there. Enabling and disabling keep
 * the camera in the set that Main searches.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/EnabledSet.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

Camera* Camera::Main() {
    for (Camera* camera : EnabledSet<Camera>::All())
        if (camera->GetGameObject() && camera->GetGameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() { return EnabledSet<Camera>::All(); }

void Camera::Render() const { Renderer::RenderCamera(*this); }

void Camera::OnEnable() { EnabledSet<Camera>::Add(this); }

void Camera::OnDisable() { EnabledSet<Camera>::Remove(this); }

float Camera::PixelWidth() const { return static_cast<float>(_target ? _target->Width() : Screen::Width()); }
float Camera::PixelHeight() const { return static_cast<float>(_target ? _target->Height() : Screen::Height()); }

float Camera::Aspect() const {
    if (_aspect > 0) return _aspect;
    float h = PixelHeight();
    // A minimised window may have no height; the fallback avoids dividing by zero.
    return h > 0 ? PixelWidth() / h : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale does not change what a camera sees.
    Mat4 cameraToWorld = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        Mat4 m(1);
        m[0][0] = 1.0f / (_orthographicSize * Aspect());
        m[1][1] = 1.0f / _orthographicSize;
        // Depth maps straight: z = near gives -1 and z = far gives 1.
        m[2][2] = 2 / (_far - _near);
        m[3][2] = -(_far + _near) / (_far - _near);
        return m;
    }
    float f = 1.0f / std::tan(glm::radians(_fieldOfView) * 0.5f);
    Mat4 m(0);
    m[0][0] = f / Aspect();
    m[1][1] = f;
    // Camera space looks along +z; clip w is that depth.
    m[2][2] = (_far + _near) / (_far - _near);
    m[2][3] = 1;
    // At z = near the clip z comes to -near, and divided by w = near that is -1; at far it is 1.
    m[3][2] = -2 * _far * _near / (_far - _near);
    return m;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    glm::vec4 local = WorldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = ProjectionMatrix() * local;
    // In perspective w is 0 in the camera's own plane. Behind it w is negative and x and y come
    // out mirrored, so callers need the sign of the returned z.
    float w = clip.w != 0 ? clip.w : 1e-20f;
    float x = (clip.x / w + 1) * 0.5f * PixelWidth();
    float y = (clip.y / w + 1) * 0.5f * PixelHeight();
    return {x, y, local.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    float w = std::max(PixelWidth(), 1.0f), h = std::max(PixelHeight(), 1.0f);
    const Transform& t = GetTransform();
    Quat rotation = t.Rotation();
    Ray ray;
    if (_orthographic) {
        Vec3 offset((2 * screen.x / w - 1) * _orthographicSize * Aspect(), (2 * screen.y / h - 1) * _orthographicSize, _near);
        ray.Origin = t.Position() + rotation * offset;
        ray.Direction = glm::normalize(rotation * Vec3(0, 0, 1));
        return ray;
    }
    float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    Vec3 direction((2 * screen.x / w - 1) * tanHalf * Aspect(), (2 * screen.y / h - 1) * tanHalf, 1);
    // The direction still has a z of 1 here, so scaling it by near lands on the near plane;
    // normalising first would fall short off-centre.
    ray.Origin = t.Position() + rotation * (direction * _near);
    ray.Direction = glm::normalize(rotation * direction);
    return ray;
}

}  // namespace cv
