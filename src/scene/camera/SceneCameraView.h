#pragma once
// The table camera's rig: a chain of nested transforms below its object that turns the
// camera model's four numbers into the engine camera's placement. The surface mount stands on
// the table plane and carries the yaw, the angle mount below it the pitch, the zoom mount the
// distance along the angle mount's local y, and the camera object the engine camera:
//   <rig> / SurfaceMount / AngleMount / ZoomMount / Camera
// Position follows at once, rotation and zoom are smoothed over the following frames. The
// tuning values are the constructor's unless the object template sets them (kind
// "SceneCameraView", properties named as the values). Main thread only.
#include <memory>
#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Transform.h"
#include "scene/camera/CameraSignals.h"
#include "scene/camera/ISceneCameraView.h"

namespace cv {

class Camera;
struct ComponentTemplate;
class GameObject;

class SceneCameraView final : public Behaviour, public ISceneCameraView {
public:
    // The values an object template may set; these are the defaults.
    struct Tuning {
        float InitialCameraDistance = 40;
        float ROTATION_SENS_X = 200;
        float ROTATION_SENS_Y = 160;
        float ANGLE_LIMIT_MIN = 0;
        float ANGLE_LIMIT_MAX = 20;
        float ZOOM_WHEEL_STEPS = 10;
        float DEFAULT_ANGLE = 50;
        float DEFAULT_ANGLE_PREVIEW = 60;
        float DEFAULT_ZOOM = 1;
        float DEFAULT_ZOOM_PREVIEW = 1;
        Vec3 DEFAULT_POSITION{0, 0, 0};
        Vec3 DEFAULT_POSITION_PREVIEW{0, 0, 0};
        float DEFAULT_ROTATION = 0;
        float DEFAULT_ZOOM_LIMIT_MIN = 0.5f;
        float DEFAULT_ZOOM_LIMIT_MAX = 4.5f;
        Rect DEFAULT_POSITION_LIMITS{-10, -10, 10, 10};
        // Zoom changes applied at once instead of smoothly.
        bool ZoomAtOnce = false;
    };

    static constexpr float DefaultRotationSpeed = 35;

    SceneCameraView() = default;
    explicit SceneCameraView(const Tuning& tuning) : _tuning(tuning) {}

    // Registers the template kind "SceneCameraView" with its tuning properties.
    static void RegisterKind();

    Transform* SurfaceMount() const override { return _surfaceMount.Get(); }
    Transform* AngleMount() const override { return _angleMount.Get(); }
    Transform* ZoomMount() const override { return _zoomMount.Get(); }
    Transform* CameraObject() const override { return _cameraObject.Get(); }
    // The engine camera on the camera object; null without one.
    Camera* EngineCamera() const;

    const Tuning& Values() const { return _tuning; }
    float InitialCameraDistance() const { return _tuning.InitialCameraDistance; }
    float ROTATION_SENS_X() const { return _tuning.ROTATION_SENS_X; }
    float ROTATION_SENS_Y() const { return _tuning.ROTATION_SENS_Y; }
    float ANGLE_LIMIT_MIN() const { return _tuning.ANGLE_LIMIT_MIN; }
    float ANGLE_LIMIT_MAX() const { return _tuning.ANGLE_LIMIT_MAX; }
    float ZOOM_WHEEL_STEPS() const { return _tuning.ZOOM_WHEEL_STEPS; }
    float DEFAULT_ANGLE() const { return _tuning.DEFAULT_ANGLE; }
    float DEFAULT_ANGLE_PREVIEW() const { return _tuning.DEFAULT_ANGLE_PREVIEW; }
    float DEFAULT_ZOOM() const { return _tuning.DEFAULT_ZOOM; }
    float DEFAULT_ZOOM_PREVIEW() const { return _tuning.DEFAULT_ZOOM_PREVIEW; }
    const Vec3& DEFAULT_POSITION() const { return _tuning.DEFAULT_POSITION; }
    const Vec3& DEFAULT_POSITION_PREVIEW() const { return _tuning.DEFAULT_POSITION_PREVIEW; }
    float DEFAULT_ROTATION() const { return _tuning.DEFAULT_ROTATION; }
    float DEFAULT_ZOOM_LIMIT_MIN() const { return _tuning.DEFAULT_ZOOM_LIMIT_MIN; }
    float DEFAULT_ZOOM_LIMIT_MAX() const { return _tuning.DEFAULT_ZOOM_LIMIT_MAX; }
    const Rect& DEFAULT_POSITION_LIMITS() const { return _tuning.DEFAULT_POSITION_LIMITS; }

    UpdateSignal& OnUpdate() { return *_onUpdate; }
    float RotationSpeed() const { return _rotationSpeed; }
    void SetRotationSpeed(float speed) { _rotationSpeed = speed; }

    // The elevation above the table, at once: 90 looks straight down.
    float Angle() const;
    void SetAngle(float angle);
    // Read: the surface mount's yaw; written: the yaw it turns to.
    float Rotation() const;
    void SetRotation(float rotation) { _targetRotation = rotation; }
    // Read: the zoom the zoom mount stands at; written: the zoom it moves to.
    float Zoom() const { return GetCurrentZoom(); }
    void SetZoom(float zoom) { _targetZoom = zoom; }
    // Read: the surface mount's local position; written: where it goes next frame.
    Vec3 Position() const;
    void SetPosition(const Vec3& position) { _targetPosition = position; }

    // InitialCameraDistance / |InitialCameraDistance + the zoom mount's local y|.
    float GetCurrentZoom() const;
    // Puts the zoom mount at InitialCameraDistance / zoom - InitialCameraDistance; a zoom
    // of 0 or less, or one that is not finite, would put it at infinity and is left out.
    void ApplyZoom(float zoom);

    static constexpr int32_t FlyTimeLabelSize = 16;
    // Shows a move's duration for a second: "2.5s" in a box at the screen's top right.
    void ShowCameraFlyTime(float seconds);
    // The label's text while it shows; empty otherwise.
    std::string FlyTimeLabel() const;

    // Releases the listeners of OnUpdate.
    void Dispose();

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    Tuning _tuning;
    Handle<Transform> _surfaceMount;
    Handle<Transform> _angleMount;
    Handle<Transform> _zoomMount;
    Handle<Transform> _cameraObject;
    std::shared_ptr<UpdateSignal> _onUpdate = std::make_shared<UpdateSignal>();
    float _rotationSpeed = DefaultRotationSpeed;
    float _targetRotation = 0;
    float _targetZoom = 1;
    Vec3 _targetPosition{0, 0, 0};
    float _shownFlyTime = 0;
    float _flyTimeCountdown = 0;
    bool _showFlyTime = true;
};

}  // namespace cv
