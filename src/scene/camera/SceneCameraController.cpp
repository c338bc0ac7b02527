/*
 * Drives the table camera: it turns mouse, touch, keys and signals into writes to the camera
 * model, and passes the model's change signals on to the rig. Init connects both directions, after
 * which the rig's update signal runs Update each frame. Longer moves all go through StartMove,
 * which holds the model's lock until the tween completes, so input and most new moves are ignored
 * meanwhile. On top of these moves sit two modes with a remembered view to return to: the zoom to
 * the cursor and the fly-around through the player's presets.
 */
#include "scene/camera/SceneCameraController.h"

#include <cmath>

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SceneCameraSignals.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/ILocalCursor.h"
#include "core/input/InputSignals.h"
#include "core/GeneralExtensions.h"
#include "core/settings/Settings.h"
#include "engine/input/Input.h"
#include "engine/overlay/UICamera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/camera/CameraPresetService.h"
#include "scene/camera/SceneCamera.h"
#include "scene/camera/SceneCameraView.h"
#include "scene/controllers/AfkDetectorController.h"
#include "scene/controllers/SceneControllerSignals.h"
#include "scene/elements/SceneElement.h"
#include "scene/view/ISceneView.h"
#include "scene/view/SelectionHelper.h"

namespace cv {
namespace {

// A 3D value the camera tween drives through the model's setter.
class Vector3TweenProperty final : public TweenProperty {
public:
    Vector3TweenProperty(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    // The start is read here and not in the constructor, so the move begins from the value the
    // camera has when the tween is prepared.
    void Prepare() override { _start = _get(); }
    // From x = 2 to x = 6, t = 0.25 gives 3. The model's setter may still clamp the result.
    void Apply(float t) override { _set(_start + (_end - _start) * t); }

private:
    std::function<Vec3()> _get;
    std::function<void(const Vec3&)> _set;
    Vec3 _start{0, 0, 0};
    Vec3 _end;
};

bool AnyHeld(IInputManager& input, std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys)
        if (input.GetKey(key)) return true;
    return false;
}

// Touches act as the left button.
bool LeftDown(const Input& input) {
    if (input.GetMouseButtonDown(0)) return true;
    for (const Touch& touch : input.Touches())
        if (touch.Phase == TouchPhase::Began) return true;
    return false;
}

// With touches, the button counts as released only when each finger has ended or been cancelled:
// lifting one of two fingers keeps the drag going. Without a touch and without a mouse release the
// answer is false, which is what the flag is for.
bool LeftUp(const Input& input) {
    if (input.GetMouseButtonUp(0)) return true;
    bool ended = false;
    for (const Touch& touch : input.Touches()) {
        if (touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled) return false;
        ended = true;
    }
    return ended;
}

}  // namespace

SceneCameraController::SceneCameraController(Dependencies dependencies) : _d(std::move(dependencies)) {}

SceneCameraController::~SceneCameraController() { Dispose(); }

// Keeps a plain pointer to the signal for RemoveListeners, so the signal has to exist until that
// has run.
void SceneCameraController::ListenTo(SignalBase& signal, ListenerId id) { _listeners.emplace_back(&signal, id); }

void SceneCameraController::RemoveListeners() {
    for (auto& [signal, id] : _listeners) signal->RemoveListener(id);
    _listeners.clear();
}

void SceneCameraController::Init() {
    // Drops the connections of an earlier Init first, so a repeated call does not handle signals
    // twice. If the rig or the camera model is missing, Init ends below with nothing connected.
    RemoveListeners();
    _view = std::dynamic_pointer_cast<cv::SceneCameraView>(_d.SceneCameraView);
    if (!_view) {
        Log::Error("Couldn`t find SceneCameraView component");
        return;
    }
    _camera = _d.GameScene ? dynamic_cast<SceneCamera*>(_d.GameScene->Camera()) : nullptr;
    if (!_camera) {
        Log::Error("Couldn`t find SceneCamera component");
        return;
    }
    _camera->SetView(_view);

    if (_d.SceneView)
        ListenTo(_d.SceneView->OnFocusChanged(),
                 _d.SceneView->OnFocusChanged().AddListener([this](bool focused) { HandleFocusChanged(focused); }));
    // The rig is the clock of this controller: without its update signal no held button, key or
    // pinch would move the camera.
    ListenTo(_view->OnUpdate(), _view->OnUpdate().AddListener([this](float dt) { Update(dt); }));
    ListenTo(_camera->OnActivate(), _camera->OnActivate().AddListener([this] {
        if (_d.LocalCursor) _d.LocalCursor->SetCursorState(LocalCursorState::Camera);
    }));
    ListenTo(_camera->OnDeactivate(), _camera->OnDeactivate().AddListener([this] {
        if (_d.LocalCursor) _d.LocalCursor->SetCursorState(LocalCursorState::Pointer);
    }));
    // The angle follows at once; the rig smooths rotation and zoom towards their targets.
    ListenTo(_camera->OnAngleChanged(), _camera->OnAngleChanged().AddListener([this](float v) { _view->SetAngle(v); }));
    ListenTo(_camera->OnRotationChanged(),
             _camera->OnRotationChanged().AddListener([this](float v) { _view->SetRotation(v); }));
    ListenTo(_camera->OnZoomChanged(), _camera->OnZoomChanged().AddListener([this](float v) { _view->SetZoom(v); }));
    ListenTo(_camera->OnPositionChanged(),
             _camera->OnPositionChanged().AddListener([this](const Vec3& v) { _view->SetPosition(v); }));

    // Each of these signals is optional; a missing one just leaves its action unconnected.
    if (_d.TweenSceneCamera)
        ListenTo(*_d.TweenSceneCamera,
                 _d.TweenSceneCamera->AddListener([this](const CameraSettingsData& data) { TweenCamera(data); }));
    if (_d.SetCameraSettings)
        ListenTo(*_d.SetCameraSettings,
                 _d.SetCameraSettings->AddListener([this](const CameraSettingsData& data) { SetSettings(data); }));
    if (_d.ZoomCameraToCursor)
        ListenTo(*_d.ZoomCameraToCursor, _d.ZoomCameraToCursor->AddListener([this] { ZoomToCursor(); }));
    if (_d.UnzoomCameraToDefault)
        ListenTo(*_d.UnzoomCameraToDefault, _d.UnzoomCameraToDefault->AddListener([this] { UnzoomToDefault(); }));
    if (_d.ResetCamera) ListenTo(*_d.ResetCamera, _d.ResetCamera->AddListener([this] { ResetCamera(); }));
    if (_d.AfkCameraAction)
        ListenTo(*_d.AfkCameraAction, _d.AfkCameraAction->AddListener([this] { AfkCameraAction(); }));
    if (_d.AfkQuit) ListenTo(*_d.AfkQuit, _d.AfkQuit->AddListener([this] { AfkCameraActionQuit(); }));
    // The mode is read once, here. A model that enters Preview later does not get this listener
    // unless Init runs again.
    if (_d.PlayerJoined && _d.DomainModel && _d.DomainModel->Mode() == ModelMode::Preview)
        ListenTo(*_d.PlayerJoined, _d.PlayerJoined->AddListener(
                                       [this](const std::shared_ptr<Player>& player) { OnPlayerJoinedHandler(player); }));
    if (_d.SelectElement)
        ListenTo(*_d.SelectElement,
                 _d.SelectElement->AddListener([this](const std::shared_ptr<SceneElement>& element,
                                                            const Color& color) { SelectElement(element, color); }));
    if (_d.DeselectElement)
        ListenTo(*_d.DeselectElement, _d.DeselectElement->AddListener(
                                                [this](const std::shared_ptr<SceneElement>& e) { DeselectElement(e); }));
    if (_d.InputManager) {
        auto& scroll = _d.InputManager->Dispatcher().OnMouseScroll();
        ListenTo(scroll, scroll.AddListener([this](float offset) { HandleOnMouseScroll(offset); }));
    }

    MakeTween(_flyTime);
    if (Transform* object = _view->CameraObject()) _selectionHelper = object->GetGameObject()->GetComponent<SelectionHelper>();
}

void SceneCameraController::Dispose() {
    // Listeners go first, since they capture this. A second call, such as the destructor's after
    // an explicit Dispose, finds an empty list and no tween.
    RemoveListeners();
    if (_cameraTween) _cameraTween->Kill();
    _cameraTween = nullptr;
}

// --- per frame ---------------------------------------------------------------------------

void SceneCameraController::Update(float dt) {
    if (!_camera) return;
    // Runs even while input is locked: the flags follow press and release events, and a release
    // missed during the lock would leave a button held afterwards.
    UpdateButtons();
    if (_camera->LockInput()) return;
    // Pinch and pointer come before the lock check because they test the lock themselves.
    // UpdatePointer has to go on recording the pointer's position, or a drag held through a glide
    // would jump when the lock ends.
    UpdatePinch();
    UpdatePointer();
    if (_camera->IsLocked()) return;
    if (!_d.InputManager) return;
    UpdateKeyZoom(dt);
    UpdateKeyPan(dt);
    UpdateFlyTimeKeys();
}

void SceneCameraController::UpdateButtons() {
    const Input& input = Input::Instance();
    // A held flag is cleared by a release and set by a press, not read from the button's current
    // state. After HandleFocusChanged clears it, the button must be pressed again to start a drag.
    if (_leftButton) _leftButton = !LeftUp(input);
    else _leftButton = LeftDown(input);
    if (_rightButton) _rightButton = !input.GetMouseButtonUp(1);
    else _rightButton = input.GetMouseButtonDown(1);
}

void SceneCameraController::UpdatePinch() {
    const Input& input = Input::Instance();
    if (input.TouchCount() != 2 || (_d.InputManager && _d.InputManager->IsJoystickActive())) return;
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    const float now = glm::distance(a.Position, b.Position);
    // Subtracting each finger's last movement gives the previous distance. Fingers now 200 apart
    // that each moved 5 outwards were 190 apart, so the change is 10 and the scroll offset is 10
    // times PinchScrollFactor; moving them together gives a negative one. The two thresholds drop
    // fingers that are close together and small jitter.
    const float before = glm::distance(a.Position - a.DeltaPosition, b.Position - b.DeltaPosition);
    if (now > PinchMinDistance && std::abs(now - before) > PinchMinChange)
        HandleOnMouseScroll((now - before) * PinchScrollFactor);
}

Vec2 SceneCameraController::PointerPosition() const {
    const Input& input = Input::Instance();
    return input.TouchCount() > 0 ? input.GetTouch(0).Position : input.MousePosition();
}

void SceneCameraController::UpdatePointer() {
    // Must come before the mode is reset below, because it asks for the mode of the previous
    // frame. Releasing the right button after a rotating drag switches back to panning.
    if (Input::Instance().GetMouseButtonUp(1) && _camera->Mode() == SceneCameraMode::ROTATION)
        _camera->SetLockRotation(false);
    _camera->SetMode(SceneCameraMode::IDLE);
    if (_leftButton || _rightButton) {
        const Vec2 current = PointerPosition();
        // In the first frame of a press the previous position is still that of an older drag.
        // Starting from the current one makes the first step zero, so the camera does not jump.
        if (!_buttonHeld) _previousPosition = current;
        if (!_camera->LockMouseMovement())
            _camera->SetMode(_camera->LockRotation() ? SceneCameraMode::ROTATION : SceneCameraMode::MOVEMENT);
        if (_camera->IsActive() && !_camera->IsLocked()) UpdateCamera(_previousPosition, current);
        _previousPosition = current;
    }
    _buttonHeld = _leftButton || _rightButton;
}

void SceneCameraController::UpdateCamera(const Vec2& from, const Vec2& to) {
    switch (_camera->Mode()) {
        case SceneCameraMode::MOVEMENT: Pan(from, to); break;
        case SceneCameraMode::ROTATION: Rotate(from, to); break;
        default: return;
    }
    StopTween();
}

void SceneCameraController::Pan(const Vec2& from, const Vec2& to) {
    ISceneUtil* util = _d.GameScene ? _d.GameScene->Util() : nullptr;
    if (!util) return;
    Vec3 current{0, 0, 0};
    if (!util->ScreenToSurfacePoint(Vec3(to, 0), current)) return;
    Vec3 previous{0, 0, 0};
    if (!util->ScreenToSurfacePoint(Vec3(from, 0), previous)) previous = Vec3(0);
    // The table point under the pointer stays under it.
    _camera->SetPosition(_camera->Position() - (current - previous));
}

void SceneCameraController::Rotate(const Vec2& from, const Vec2& to) {
    const Vec2 delta = to - from;
    // The drag is measured as a share of the screen, so the same gesture turns the camera equally
    // at each resolution: a drag across the full width turns it by ROTATION_SENS_X. The lower
    // bound of 1 avoids a division by zero.
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    const float drag = delta.x / width * _view->ROTATION_SENS_X();
    const float target = _camera->Rotation() + drag;
    // Halves go to the even multiple, as the default rounding mode does.
    const float snap = std::nearbyint(target / 45) * 45;
    float rotation = target;
    // While snapped, the rotation is held at the multiple of 45 and the drag is only summed up.
    // Drags in opposite directions cancel out, so the hold lasts until the sum reaches
    // RotationSnap to one side.
    if (_snapActive) {
        if (std::abs(_snapDrag) < RotationSnap) {
            _snapDrag += drag;
            rotation = snap;
        } else {
            _snapActive = false;
            _view->SetRotationSpeed(10);
            // Gives back the held drag, so that the view catches up with the pointer. Held at 45
            // with a sum of 6 and a new drag of 1, the target is 46 and the rotation becomes 52.
            rotation = target + _snapDrag;
        }
    } else if (std::abs(target - snap) < RotationSnap) {
        // At a rotation of 40 a drag of 3 gives the target 43, whose nearest multiple is 45. If
        // the difference of 2 is below RotationSnap, the camera snaps to 45 and the hold begins
        // with the 3 already counted.
        _snapActive = true;
        _view->SetRotationSpeed(20);
        _snapDrag = drag;
        rotation = snap;
    }
    _camera->SetRotation(rotation);
    _camera->SetAngle(_camera->Angle() - delta.y / height * _view->ROTATION_SENS_Y());
}

void SceneCameraController::UpdateKeyZoom(float dt) {
    IInputManager& input = *_d.InputManager;
    // No key of its own for Plus or Underscore: they share Equals and Minus.
    const float change = _camera->Zoom() * _camera->ZoomWheelStep() * KeyZoomFactor * dt;
    // The change grows with the current zoom, so a held key scales the view at about the same rate
    // whether near or far. If both directions are held, zooming in wins.
    if (AnyHeld(input, {KeyCode::Equals, KeyCode::KeypadPlus})) _camera->SetZoom(_camera->Zoom() + change);
    else if (AnyHeld(input, {KeyCode::Minus, KeyCode::KeypadMinus})) _camera->SetZoom(_camera->Zoom() - change);
}

void SceneCameraController::UpdateKeyPan(float dt) {
    IInputManager& input = *_d.InputManager;
    // Steps are turned by the camera's rotation, so the keys move along the directions seen on the
    // screen and not along the table's axes. Dividing by the zoom makes them finer the closer the
    // view is.
    const Quat turn = EulerToQuat({0, _camera->Rotation(), 0});
    const float step = KeyPanSpeed * dt / _camera->Zoom();
    Vec3 position = _camera->Position();
    // The two axes are handled separately, so A with W moves diagonally. Of two opposite keys the
    // first one tested wins: A over D, W over S.
    if (AnyHeld(input, {KeyCode::A, KeyCode::LeftArrow})) position += turn * Vec3(-1, 0, 0) * step;
    else if (AnyHeld(input, {KeyCode::D, KeyCode::RightArrow})) position += turn * Vec3(1, 0, 0) * step;
    if (AnyHeld(input, {KeyCode::W, KeyCode::UpArrow})) position += turn * Vec3(0, 0, 1) * step;
    else if (AnyHeld(input, {KeyCode::S, KeyCode::DownArrow})) position += turn * Vec3(0, 0, -1) * step;
    // Written also without a key: the position is clamped again to limits that may have moved.
    _camera->SetPosition(position);
}

void SceneCameraController::UpdateFlyTimeKeys() {
    IInputManager& input = *_d.InputManager;
    // The new time applies from the next TweenCamera on; a running glide keeps its duration, and
    // the fly-around uses AfkFlyTime instead. End never goes below one step, so the duration stays
    // positive as long as the step is.
    if (input.GetKeyDown(KeyCode::Delete)) _flyTime = DefaultFlyTime;
    else if (input.GetKeyDown(KeyCode::Home)) _flyTime += FlyTimeStep;
    else if (input.GetKeyDown(KeyCode::End)) _flyTime = std::max(_flyTime - FlyTimeStep, FlyTimeStep);
    else return;
    _view->ShowCameraFlyTime(_flyTime);
    if (_d.AudioManager) _d.AudioManager->PlaySystemSound(SystemSounds::Click);
}

void SceneCameraController::HandleOnMouseScroll(float offset) {
    // Entry for both the wheel and the pinch, so the lock and the scroll switch hold for either.
    if (!_camera || _camera->IsLocked() || !_camera->ScrollEnebled() || Approximately(offset, 0)) return;
    if (_d.InputManager) _d.InputManager->LockMouse();
    // With a step of 0.2, an offset of -2 lowers the zoom by 0.4, and SetZoom keeps the result
    // within the limits.
    _camera->SetZoom(_camera->Zoom() + _camera->ZoomWheelStep() * offset);
}

void SceneCameraController::HandleFocusChanged(bool) {
    Log::Debug("(!) Camera: Handle Focus Changed");
    // A drag must not go on after the application loses or regains focus.
    _leftButton = false;
    _rightButton = false;
}

// --- moves -------------------------------------------------------------------------------

void SceneCameraController::MakeTween(float duration) {
    if (_cameraTween) {
        // Complete comes before Kill so that the old move can reach its end values and release the
        // lock that StartMove took for it. StartMove therefore calls this before it locks again.
        if (_cameraTween->IsRunning()) _cameraTween->Complete();
        _cameraTween->Kill();
    }
    _cameraTween = Tween::Create(duration);
    _cameraTween->SetEase(Ease::SineInOut);
}

void SceneCameraController::StartMove(const CameraSettingsData& data, float duration, std::function<void()> onComplete) {
    MakeTween(duration);
    SceneCamera* camera = _camera;
    // The rotation runs as a plain number, so a move from 170 to -170 passes through 0.
    _cameraTween->Add(std::make_shared<FloatTweenProperty>([camera] { return camera->Angle(); },
                                                           [camera](float v) { camera->SetAngle(v); }, data.Angle));
    _cameraTween->Add(std::make_shared<FloatTweenProperty>([camera] { return camera->Zoom(); },
                                                           [camera](float v) { camera->SetZoom(v); }, data.Zoom));
    _cameraTween->Add(std::make_shared<FloatTweenProperty>(
        [camera] { return camera->Rotation(); }, [camera](float v) { camera->SetRotation(v); }, data.Rotation));
    _cameraTween->Add(std::make_shared<Vector3TweenProperty>(
        [camera] { return camera->Position(); }, [camera](const Vec3& v) { camera->SetPosition(v); }, data.Position));
    // Held for the whole flight. The tween still gets through because the model's setters do not
    // look at the lock.
    _camera->Lock();
    // The handler has to remove itself by its id, but the id is known only once the handler has
    // been added. The shared number is captured first and filled in by the assignment.
    auto id = std::make_shared<Tween::HandlerId>(0);
    *id = _cameraTween->AddOnCompleteHandler([this, id, onComplete = std::move(onComplete)](Tween& tween) {
        _camera->Unlock();
        _readyToFly = true;
        tween.RemoveOnCompleteHandler(*id);
        // Runs last, with the camera unlocked and the handler removed, so the callback may start
        // another move.
        if (onComplete) onComplete();
    });
    _cameraTween->Play();
}

void SceneCameraController::TweenCamera(const CameraSettingsData& data, std::function<void()> onComplete) {
    // A locked camera refuses the move, except while zoomed to the cursor: that lets the way back
    // start before the flight there has ended. A refused call does not run onComplete.
    if (!_camera || (_camera->IsLocked() && !_cameraZoomed)) return;
    StartMove(data, _flyTime, std::move(onComplete));
}

void SceneCameraController::TweenFlyCamera(const CameraSettingsData& data, float duration) {
    // No exception for the cursor zoom here: a fly-around flight gives way to each lock.
    if (!_camera || _camera->IsLocked()) return;
    StartMove(data, duration, nullptr);
}

void SceneCameraController::SetSettings(const CameraSettingsData& data) {
    if (!_camera || _camera->IsLocked()) return;
    _camera->SetAngle(data.Angle);
    _camera->SetRotation(data.Rotation);
    _camera->SetZoom(data.Zoom);
    _camera->SetPosition(data.Position);
}

void SceneCameraController::StopTween() {
    if (_cameraTween) _cameraTween->Pause();
}

void SceneCameraController::EnableScroll() {
    if (_camera) _camera->SetScrollEnebled(true);
}

void SceneCameraController::DisableScroll() {
    if (_camera) _camera->SetScrollEnebled(false);
}

std::optional<CameraSettingsData> SceneCameraController::CurrentSettings() const {
    if (!_camera) return std::nullopt;
    return _camera->CurrentSettings();
}

void SceneCameraController::ZoomToCursor() {
    if (!_camera) return;
    // The same signal toggles: a second call while zoomed goes back to the remembered view.
    if (_cameraZoomed) {
        UnzoomToDefault();
        return;
    }
    if (_camera->IsLocked() || _unzoomInProgress) return;
    // A pointer over an object of another layer is not pointing at the table. With nothing
    // hovered, the raycasts below decide.
    if (GameObject* hovered = UICamera::HoveredObject(); hovered && hovered->Layer() != Layers::Scene) return;
    _zoomReturn = _camera->CurrentSettings();
    Camera* engineCamera = _view->EngineCamera();
    if (!engineCamera) return;
    const uint32_t mask = Layers::MaskOf(Layers::Scene);
    const Vec2 centre(static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2);
    RaycastHit pointerHit, centreHit;
    if (!Physics::Raycast(engineCamera->ScreenPointToRay(PointerPosition()), pointerHit, 1e30f, mask) ||
        !Physics::Raycast(engineCamera->ScreenPointToRay(centre), centreHit, 1e30f, mask))
        return;
    // Set after both rays have hit, so a miss leaves the state unzoomed, and before the glide, so
    // that UnzoomToDefault works at once.
    _cameraZoomed = true;
    // Moves the camera by the way from the table point at the screen's centre to the one under the
    // pointer. If the centre hits x = 1 and the pointer x = 3, the camera goes 2 further in x,
    // bringing the chosen point towards the middle.
    TweenCamera({_zoomReturn.Position + (pointerHit.Point - centreHit.Point), _zoomReturn.Angle,
                 ZoomToCursorFactor * _zoomReturn.Zoom, _zoomReturn.Rotation},
                [] {});
}

void SceneCameraController::UnzoomToDefault() {
    if (!_cameraZoomed || _unzoomInProgress) return;
    // Blocks a second return while this one runs. The zoomed flag stays set until the glide has
    // ended, because TweenCamera needs it to accept the move on a camera that is still locked.
    _unzoomInProgress = true;
    // The rig's camera has no depth-of-field effect to switch off.
    TweenCamera(_zoomReturn, [this] {
        _unzoomInProgress = false;
        _cameraZoomed = false;
    });
}

void SceneCameraController::ResetCamera() {
    auto player = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
    auto seat = player ? player->Seat() : nullptr;
    if (seat && seat->DefaultCamera()) {
        if (_d.AudioManager) _d.AudioManager->PlaySystemSound(SystemSounds::go_to_saved_camera);
        TweenCamera(CameraPresetService::ToData(*seat->DefaultCamera()));
        return;
    }
    if (seat) Log::Warn("CameraSettings is null");
    // A running move ends at its end values.
    MakeTween(1);
}

void SceneCameraController::OnPlayerJoinedHandler(const std::shared_ptr<Player>& player) {
    // Reacts to a player whose color is Unknown, and only if the model has a skybox element.
    if (!player || player->Color() != SeatColor::Unknown || !_d.DomainModel || !_d.DomainModel->GameSkybox()) return;
    // The camera model clamps it: y becomes 0 and the zoom its least value.
    if (_d.TweenSceneCamera) _d.TweenSceneCamera->Dispatch(CameraSettingsData({0, 40, 0}, 40, 0, 0));
}

// --- the fly-around while away -----------------------------------------------------------

void SceneCameraController::AfkCameraAction() {
    if (!_camera) return;
    // Not taken again while the mode is on, since that would replace the view to return to with
    // one from the middle of a flight.
    if (!_afkModeOn) _afkInitialCameraSettings = _camera->CurrentSettings();
    std::vector<CameraSettingsData> stops;
    auto player = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
    auto presets = player ? player->CameraPresets() : nullptr;
    if (presets)
        for (const auto& preset : *presets)
            // A view saved at the origin counts as unset.
            if (preset && glm::length(GeneralExtensions::ToEngineVector3(preset->Position)) > 0.1f)
                stops.push_back(CameraPresetService::ToData(*preset));
    if (stops.empty()) return;
    // A further call during the fly-around ends it.
    if (_afkModeOn) {
        AfkCameraActionQuit();
        return;
    }
    if (_d.AfkDetector) _d.AfkDetector->SetAfk(true);
    _afkModeOn = true;
    if (_d.LocalSettings) _d.LocalSettings->SetIsInterfaceVisible(false);
    // The routine gets its own list of stops, so presets saved later do not change a running tour.
    // It holds the controller weakly, which requires that the controller is owned by a shared_ptr;
    // otherwise the routine would end at once.
    if (_d.RoutineRunner) _d.RoutineRunner->StartCoroutine(FlyAround(weak_from_this(), std::move(stops)));
}

void SceneCameraController::FlyToStop(const std::vector<CameraSettingsData>& stops) {
    _readyToFly = false;
    // The index outlives a call, while the list may be shorter this time, so it is checked before
    // use. The list must not be empty, which AfkCameraAction ensures.
    if (_initialCameraPreset < 0 || static_cast<size_t>(_initialCameraPreset) >= stops.size()) _initialCameraPreset = 0;
    TweenFlyCamera(stops[static_cast<size_t>(_initialCameraPreset)], AfkFlyTime);
    // Three stops are visited as 0, 1, 2, 0 and so on.
    _initialCameraPreset = (_initialCameraPreset + 1) % static_cast<int32_t>(stops.size());
}

Routine SceneCameraController::FlyAround(std::weak_ptr<SceneCameraController> self,
                                         std::vector<CameraSettingsData> stops) {
    {
        // The first flight starts without a pause. The loop below then waits until the completion
        // handler of StartMove sets _readyToFly.
        auto live = self.lock();
        if (!live || !live->_afkModeOn) co_return;
        live->FlyToStop(stops);
    }
    while (true) {
        {
            auto live = self.lock();
            if (!live || !live->_afkModeOn) co_return;
            if (!live->_readyToFly) {
                co_yield Wait::Seconds(AfkPoll);
                continue;
            }
        }
        // The controller is not held during this pause, so it can be destroyed meanwhile. That is
        // why it is locked again and the mode checked again before the next flight.
        co_yield Wait::Seconds(AfkPause);
        auto live = self.lock();
        if (!live || !live->_afkModeOn) co_return;
        live->FlyToStop(stops);
    }
}

void SceneCameraController::AfkCameraActionQuit() {
    if (!_afkModeOn) return;
    _readyToFly = true;
    // FlyAround sees this at its next check and ends, so it starts no further flight.
    _afkModeOn = false;
    // Releases the running flight, so the glide back is not ignored.
    if (_camera) _camera->Unlock();
    TweenCamera(_afkInitialCameraSettings);
    // The next fly-around begins with the first stop again.
    _initialCameraPreset = 0;
    if (_d.LocalSettings) _d.LocalSettings->SetIsInterfaceVisible(true);
}

// --- selection effect --------------------------------------------------------------------

void SceneCameraController::SelectElement(const std::shared_ptr<SceneElement>& element, const Color& color) {
    // An element that is not active in the scene is not added. DeselectElement makes no such
    // check, so one that was switched off after being selected can still be removed.
    if (!_selectionHelper || !element || !element->GetGameObject() || !element->GetGameObject()->ActiveInHierarchy())
        return;
    _selectionHelper->AddToSelection(Vec4(color.r, color.g, color.b, color.a), *element);
}

void SceneCameraController::DeselectElement(const std::shared_ptr<SceneElement>& element) {
    if (_selectionHelper && element) _selectionHelper->RemoveFromSelection(*element);
}

}  // namespace cv
