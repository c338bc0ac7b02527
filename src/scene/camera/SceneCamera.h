#pragma once
// The table camera's model: four numbers (angle, rotation, zoom and the position on the
// table plane), the limits that clamp them, a lock counter, the input switches, and a change
// signal for each number. The camera controller feeds input and glides into it and forwards
// its changes to the rig (SceneCameraView), which places the engine camera. The scene makes
// one for each loaded table. Main thread only.
#include <cstdint>
#include <memory>

#include "base/EnumNames.h"
#include "app/scene/CameraSettingsData.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Rect.h"
#include "scene/ISceneCamera.h"
#include "scene/SceneSignals.h"
#include "scene/camera/CameraSignals.h"
#include "scene/camera/SceneCameraView.h"

namespace cv {

// Set by the pointer handling of the camera controller; no input path selects ZOOM.
enum class SceneCameraMode : int32_t { IDLE = 0, MOVEMENT = 1, ROTATION = 2, ZOOM = 3 };

class SceneCamera final : public ISceneCamera {
public:
    SceneCamera();
    SceneCamera(const SceneCamera&) = delete;
    SceneCamera& operator=(const SceneCamera&) = delete;

    // Stores the limits and turns wheel zoom on; the wheel step is the zoom range over the
    // steps. The current numbers are not clamped again.
    void Init(float angleLimitMin, float angleLimitMax, float zoomLimitMin, float zoomLimitMax, float zoomWheelSteps,
              const Rect& positionLimits);
    // The limits of the ground position, read as least x, least z, greatest x, greatest z.
    void ChangePositionLimits(const Rect& limits) { _positionLimits = limits; }
    const Rect& PositionLimits() const { return _positionLimits; }
    // Stores the two zoom limits; the wheel step stays.
    void ChangeZoomLimits(float min, float max);
    float ZoomWheelStep() const { return _zoomWheelStep; }

    // While locked, Start and Stop do nothing and the controller ignores input and new moves.
    void Lock() override;
    void Unlock() override;
    bool IsLocked() const { return _lockCounter > 0; }
    void Start();
    void Stop();
    bool IsActive() const { return _isActive; }

    void SetView(const std::shared_ptr<SceneCameraView>& view) { _view = view; }
    SceneCameraView* View() const { return _view.Get(); }
    CameraSettingsData CurrentSettings() const { return {_position, _angle, _zoom, _rotation}; }
    SceneCameraMode Mode() const { return _mode; }
    void SetMode(SceneCameraMode mode) { _mode = mode; }

    // Each setter clamps, stores, dispatches its own signal with the stored value, then
    // OnCameraChanged.
    float Angle() const override { return _angle; }
    void SetAngle(float angle);
    float Zoom() const override { return _zoom; }
    void SetZoom(float zoom);
    // Kept as the remainder of a division by 360 with the value's sign, lowered by 360 above
    // 180: positive values land in (-180, 180], negative ones stay in (-360, 0].
    float Rotation() const override { return _rotation; }
    void SetRotation(float rotation);
    // x and z clamped to the position limits; y is always 0.
    const Vec3& Position() const override { return _position; }
    void SetPosition(const Vec3& position);

    bool ScrollEnebled() const override { return _scrollEnebled; }
    void SetScrollEnebled(bool enabled) override { _scrollEnebled = enabled; }
    // No camera input at all while set.
    bool LockInput() const { return _lockInput; }
    void SetLockInput(bool lock) { _lockInput = lock; }
    // Pointer drags do not move the camera.
    bool LockMouseMovement() const { return _lockMouseMovement; }
    void SetLockMouseMovement(bool lock) { _lockMouseMovement = lock; }
    // Pointer drags rotate instead of pan; writing false dispatches OnLockRotationReset.
    bool LockRotation() const { return _lockRotation; }
    void SetLockRotation(bool lock);

    ActivateSignal& OnActivate() { return *_onActivate; }
    DeactivateSignal& OnDeactivate() { return *_onDeactivate; }
    FloatChanged& OnAngleChanged() { return *_onAngleChanged; }
    FloatChanged& OnZoomChanged() { return *_onZoomChanged; }
    FloatChanged& OnZoomChangedSignal() { return *_onZoomChanged; }
    Vector3Changed& OnPositionChanged() { return *_onPositionChanged; }
    FloatChanged& OnRotationChanged() { return *_onRotationChanged; }
    CameraChangedSignal& OnCameraChanged() { return *_onCameraChanged; }
    SceneCameraModeChanged& OnModeChanged() { return *_onModeChanged; }
    LockRotationResetSignal& OnLockRotationReset() { return *_onLockRotationReset; }

    // Releases the listeners of OnActivate and OnDeactivate.
    void Dispose();

private:
    std::shared_ptr<ActivateSignal> _onActivate = std::make_shared<ActivateSignal>();
    std::shared_ptr<DeactivateSignal> _onDeactivate = std::make_shared<DeactivateSignal>();
    std::shared_ptr<FloatChanged> _onAngleChanged = std::make_shared<FloatChanged>();
    std::shared_ptr<FloatChanged> _onZoomChanged = std::make_shared<FloatChanged>();
    std::shared_ptr<Vector3Changed> _onPositionChanged = std::make_shared<Vector3Changed>();
    std::shared_ptr<FloatChanged> _onRotationChanged = std::make_shared<FloatChanged>();
    std::shared_ptr<CameraChangedSignal> _onCameraChanged = std::make_shared<CameraChangedSignal>();
    std::shared_ptr<SceneCameraModeChanged> _onModeChanged = std::make_shared<SceneCameraModeChanged>();
    std::shared_ptr<LockRotationResetSignal> _onLockRotationReset = std::make_shared<LockRotationResetSignal>();

    float _angleLimitMin = 0;
    float _angleLimitMax = 0;
    float _zoomLimitMin = 0;
    float _zoomLimitMax = 0;
    float _zoomWheelSteps = 0;
    float _zoomWheelStep = 0;
    Rect _positionLimits;
    Handle<SceneCameraView> _view;

    int32_t _lockCounter = 0;
    bool _isActive = false;
    SceneCameraMode _mode = SceneCameraMode::IDLE;

    float _angle = 0;
    float _rotation = 0;
    float _zoom = 0;
    Vec3 _position{0, 0, 0};

    bool _scrollEnebled = false;
    bool _lockInput = false;
    bool _lockMouseMovement = false;
    bool _lockRotation = false;
};

}  // namespace cv

CV_ENUM_NAMES(cv::SceneCameraMode, IDLE, MOVEMENT, ROTATION, ZOOM);
