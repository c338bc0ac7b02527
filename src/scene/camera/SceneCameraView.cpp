/*
 * Holds the table camera's rig as nested mounts: the outer one carries position and yaw, the next
 * the pitch, the innermost the distance, so each can change without disturbing the others. A
 * template's values become the tuning, and Awake takes the pose found in the mounts as the first
 * target. From then on Update tells its listeners about the frame, then moves position, yaw and
 * zoom towards their targets, while the angle is written straight to its mount. The GUI pass
 * separately shows the flight time for a short while after it changes.
 */
#include "scene/camera/SceneCameraView.h"

#include <cmath>

#include "base/Format.h"
#include "engine/overlay/GuiText.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace cv {
namespace {

// Paths are looked up from the rig object and must match the template's nesting. A mount that
// isn't found leaves an empty handle, which the methods below check for.
constexpr const char* SurfaceMountPath = "SurfaceMount";
constexpr const char* AngleMountPath = "SurfaceMount/AngleMount";
constexpr const char* ZoomMountPath = "SurfaceMount/AngleMount/ZoomMount";
constexpr const char* CameraObjectPath = "SurfaceMount/AngleMount/ZoomMount/Camera";

// The tuning values a template may set, each by its name.
struct NumberValue {
    PropertySpec Spec;
    // A pointer to member lets one loop fill every float of the tuning, so a new value needs just
    // a row in the table.
    float SceneCameraView::Tuning::*Field;
};
struct VectorValue {
    PropertySpec Spec;
    Vec3 SceneCameraView::Tuning::*Field;
};
using T = SceneCameraView::Tuning;
const NumberValue NumberValues[] = {
    {{"InitialCameraDistance", PropertyForm::Number, 0.001}, &T::InitialCameraDistance},
    {{"ROTATION_SENS_X", PropertyForm::Number}, &T::ROTATION_SENS_X},
    {{"ROTATION_SENS_Y", PropertyForm::Number}, &T::ROTATION_SENS_Y},
    {{"ANGLE_LIMIT_MIN", PropertyForm::Number}, &T::ANGLE_LIMIT_MIN},
    {{"ANGLE_LIMIT_MAX", PropertyForm::Number}, &T::ANGLE_LIMIT_MAX},
    {{"ZOOM_WHEEL_STEPS", PropertyForm::Number, 1}, &T::ZOOM_WHEEL_STEPS},
    {{"DEFAULT_ANGLE", PropertyForm::Number}, &T::DEFAULT_ANGLE},
    {{"DEFAULT_ANGLE_PREVIEW", PropertyForm::Number}, &T::DEFAULT_ANGLE_PREVIEW},
    {{"DEFAULT_ZOOM", PropertyForm::Number, 0.001}, &T::DEFAULT_ZOOM},
    {{"DEFAULT_ZOOM_PREVIEW", PropertyForm::Number, 0.001}, &T::DEFAULT_ZOOM_PREVIEW},
    {{"DEFAULT_ROTATION", PropertyForm::Number}, &T::DEFAULT_ROTATION},
    {{"DEFAULT_ZOOM_LIMIT_MIN", PropertyForm::Number, 0.001}, &T::DEFAULT_ZOOM_LIMIT_MIN},
    {{"DEFAULT_ZOOM_LIMIT_MAX", PropertyForm::Number, 0.001}, &T::DEFAULT_ZOOM_LIMIT_MAX},
};
const VectorValue VectorValues[] = {
    {{"DEFAULT_POSITION", PropertyForm::Vector3}, &T::DEFAULT_POSITION},
    {{"DEFAULT_POSITION_PREVIEW", PropertyForm::Vector3}, &T::DEFAULT_POSITION_PREVIEW},
};
const PropertySpec ZoomAtOnceProperty{"ZoomAtOnce", PropertyForm::Bool};

// Values absent from the template keep the tuning's defaults. The component is added last, with
// the finished tuning.
void AddRig(GameObject& object, const ComponentTemplate& entry) {
    SceneCameraView::Tuning tuning;
    for (const auto& value : NumberValues)
        if (auto read = TemplateProperties::Number(entry, value.Spec)) tuning.*value.Field = *read;
    for (const auto& value : VectorValues)
        if (auto read = TemplateProperties::Vector(entry, value.Spec)) tuning.*value.Field = *read;
    if (auto atOnce = TemplateProperties::Flag(entry, ZoomAtOnceProperty)) tuning.ZoomAtOnce = *atOnce;
    object.AddComponent<SceneCameraView>(tuning);
}

Handle<Transform> MountAt(const GameObject& rig, const char* path) {
    auto found = rig.Find(path);
    return found ? Handle<Transform>(found->GetTransform()) : Handle<Transform>();
}

}  // namespace

// Declares the properties from the same tables AddRig reads, so the two can't drift apart.
void SceneCameraView::RegisterKind() {
    std::vector<PropertySpec> specs;
    for (const auto& value : NumberValues) specs.push_back(value.Spec);
    for (const auto& value : VectorValues) specs.push_back(value.Spec);
    specs.push_back(ZoomAtOnceProperty);
    Templates::RegisterKind("SceneCameraView", AddRig, std::move(specs));
}

void SceneCameraView::Awake() {
    const GameObject& rig = *GetGameObject();
    // The mounts come first because the pose below is read through them; without them it reads as
    // the origin, yaw 0 and zoom 1.
    _surfaceMount = MountAt(rig, SurfaceMountPath);
    _angleMount = MountAt(rig, AngleMountPath);
    _zoomMount = MountAt(rig, ZoomMountPath);
    _cameraObject = MountAt(rig, CameraObjectPath);
    // The rig stays where its template put it until it is told otherwise.
    _targetPosition = Position();
    _targetRotation = Rotation();
    _targetZoom = GetCurrentZoom();
}

Camera* SceneCameraView::EngineCamera() const {
    Transform* object = CameraObject();
    return object ? object->GetGameObject()->GetComponent<Camera>().get() : nullptr;
}

float SceneCameraView::Angle() const {
    Transform* mount = AngleMount();
    if (!mount) return 0;
    // Read back as a signed pitch, so an elevation written reads as it was.
    float pitch = mount->LocalEulerAngles().x;
    // An angle of 60 is stored as pitch -30, which can read back as 330; taking off 360 gives -30,
    // and adding 90 gives 60 again.
    if (pitch > 180) pitch -= 360;
    return pitch + 90;
}

void SceneCameraView::SetAngle(float angle) {
    if (Transform* mount = AngleMount()) mount->SetLocalEulerAngles({angle - 90, 0, 0});
}

float SceneCameraView::Rotation() const {
    Transform* mount = SurfaceMount();
    return mount ? mount->LocalEulerAngles().y : 0;
}

Vec3 SceneCameraView::Position() const {
    Transform* mount = SurfaceMount();
    return mount ? mount->LocalPosition() : Vec3(0);
}

// Zoom is the base distance over the current one, where the mount's y is the offset from the base.
// With a base of 10 and y at -5 the zoom is 2.
float SceneCameraView::GetCurrentZoom() const {
    Transform* mount = ZoomMount();
    const float distance = _tuning.InitialCameraDistance;
    return distance / std::abs(distance + (mount ? mount->LocalPosition().y : 0));
}

void SceneCameraView::ApplyZoom(float zoom) {
    Transform* mount = ZoomMount();
    // Written as a negated comparison so that NaN is refused along with zero and negatives. An
    // infinite zoom would put y at minus the base distance, and reading it back would divide by
    // zero.
    if (!mount || !(zoom > 0) || !std::isfinite(zoom)) return;
    Vec3 local = mount->LocalPosition();
    // The inverse of GetCurrentZoom: base 10 and zoom 2 give 5 - 10 = -5.
    local.y = _tuning.InitialCameraDistance / zoom - _tuning.InitialCameraDistance;
    mount->SetLocalPosition(local);
}

void SceneCameraView::Update() {
    const float dt = Runtime::Instance().DeltaTime();
    // Runs before the targets are read, so a target set by a listener is followed in this same
    // frame.
    _onUpdate->Dispatch(dt);
    if (Transform* surface = SurfaceMount()) {
        // Position is never smoothed.
        if (glm::distance(_targetPosition, surface->LocalPosition()) > 0.001f) surface->SetLocalPosition(_targetPosition);
        const float yaw = surface->LocalEulerAngles().y;
        const float off = DeltaAngle(yaw, _targetRotation);
        // Any other turning speed lasts until the yaw is within a quarter degree of its target,
        // then the default returns for the next turn.
        if (std::abs(off) <= 0.25f) _rotationSpeed = DefaultRotationSpeed;
        if (off != 0) surface->SetLocalEulerAngles({0, LerpAngle(yaw, _targetRotation, _rotationSpeed * dt), 0});
    }
    const float zoom = GetCurrentZoom();
    // The clamp prevents overshoot on a slow frame: from zoom 1 to 2, a frame of 0.02 s gives 1.1,
    // and one of 0.2 s or longer lands on 2.
    if (zoom != _targetZoom)
        ApplyZoom(_tuning.ZoomAtOnce ? _targetZoom : zoom + (_targetZoom - zoom) * Clamp01(dt * 5));
}

// Calling it again while the label is up replaces the number and restarts the countdown.
void SceneCameraView::ShowCameraFlyTime(float seconds) {
    _shownFlyTime = seconds;
    _flyTimeCountdown = 1;
    _showFlyTime = true;
}

std::string SceneCameraView::FlyTimeLabel() const {
    return _showFlyTime && _flyTimeCountdown > 0 ? Format("{0:0.0}", _shownFlyTime) + "s" : std::string();
}

void SceneCameraView::OnGUI() {
    // A 50 x 50 box, its left edge 50 pixels from the screen's right, 10 down; white text of
    // size 16, in the client's one (regular) face.
    if (const std::string label = FlyTimeLabel(); !label.empty()) {
        TextLayout::Options style;
        style.PixelSize = FlyTimeLabelSize;
        style.Color = Vec4(1);
        GuiText::Label(ScreenRect{static_cast<float>(Screen::Width()) - 50, 10, 50, 50}, label, style);
    }
    // Falls by half the frame time per call, so with one call a frame the label lasts about two
    // seconds.
    if (_flyTimeCountdown > 0) _flyTimeCountdown -= Runtime::Instance().DeltaTime() * 0.5f;
    if (_flyTimeCountdown <= 0) _showFlyTime = false;
}

// Drops every listener of the frame signal, whoever added it; the signal itself stays, so a later
// Update can still dispatch.
void SceneCameraView::Dispose() { _onUpdate->RemoveAllListeners(); }

}  // namespace cv
