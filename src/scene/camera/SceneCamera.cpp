/*
 * Keeps the table camera's numbers within their limits and announces each write. The limits must
 * be set by Init before the first write, since they all start at 0 and would clamp to that.
 * Setters dispatch even when the value did not change, and they ignore the lock, which lets a
 * glide write while it holds the lock itself.
 */
#include "scene/camera/SceneCamera.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/camera/SceneCameraView.h"

namespace cv {

SceneCamera::SceneCamera() = default;

void SceneCamera::Init(float angleLimitMin, float angleLimitMax, float zoomLimitMin, float zoomLimitMax,
                       float zoomWheelSteps, const Rect& positionLimits) {
    _angleLimitMin = angleLimitMin;
    _angleLimitMax = angleLimitMax;
    _zoomLimitMin = zoomLimitMin;
    _zoomLimitMax = zoomLimitMax;
    _zoomWheelSteps = zoomWheelSteps;
    _positionLimits = positionLimits;
    _scrollEnebled = true;
    // Limits 1 to 5 with 20 steps give a step of 0.2. The number of steps must not be 0.
    _zoomWheelStep = (zoomLimitMax - zoomLimitMin) / zoomWheelSteps;
}

void SceneCamera::ChangeZoomLimits(float min, float max) {
    _zoomLimitMin = min;
    _zoomLimitMax = max;
}

void SceneCamera::Lock() {
    ++_lockCounter;
    Log::Debug("Lock camera. Counter {0}", _lockCounter);
}

void SceneCamera::Unlock() {
    // Stops at 0, so a surplus Unlock cannot cancel a later Lock.
    _lockCounter = std::max(_lockCounter - 1, 0);
    Log::Debug("Unlock camera. Counter {0}", _lockCounter);
}

void SceneCamera::Start() {
    if (_lockCounter >= 1) return;
    _isActive = true;
    _onActivate->Dispatch();
}

void SceneCamera::Stop() {
    if (_lockCounter >= 1) return;
    // Dispatched before the flag falls, as Start raises it before dispatching: both kinds of
    // listener see an active camera.
    _onDeactivate->Dispatch();
    _isActive = false;
}

void SceneCamera::SetAngle(float angle) {
    _angle = Clamp(angle, _angleLimitMin, _angleLimitMax);
    _onAngleChanged->Dispatch(_angle);
    _onCameraChanged->Dispatch();
}

void SceneCamera::SetZoom(float zoom) {
    _zoom = Clamp(zoom, _zoomLimitMin, _zoomLimitMax);
    _onZoomChanged->Dispatch(_zoom);
    _onCameraChanged->Dispatch();
}

void SceneCamera::SetRotation(float rotation) {
    // 190 becomes -170 and 540 becomes 180, while -190 stays as it is.
    float kept = std::fmod(rotation, 360.0f);
    if (kept > 180) kept -= 360;
    _rotation = kept;
    _onRotationChanged->Dispatch(_rotation);
    _onCameraChanged->Dispatch();
}

void SceneCamera::SetPosition(const Vec3& position) {
    _position = {Clamp(position.x, _positionLimits.X, _positionLimits.Width), 0,
                 Clamp(position.z, _positionLimits.Y, _positionLimits.Height)};
    _onPositionChanged->Dispatch(_position);
    _onCameraChanged->Dispatch();
}

void SceneCamera::SetLockRotation(bool lock) {
    _lockRotation = lock;
    if (!lock) _onLockRotationReset->Dispatch();
}

void SceneCamera::Dispose() {
    _onActivate->RemoveAllListeners();
    _onDeactivate->RemoveAllListeners();
}

}  // namespace cv
