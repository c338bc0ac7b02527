#pragma once
// Runs the table camera: every frame of the rig it turns the pointer, the two-finger pinch
// and the keys into pans, rotations and zooms of the camera model, and it carries out the
// moves other parts ask for by signal (glides to presets and seat views, views set at once,
// the reset to the seat's view). It zooms in on the point under the pointer and back out,
// flies around the player's saved presets while the player is away, forwards the model's
// changes to the rig and hands selected elements to the selection effect on the rig's camera.
//
// One glide at a time: every glide and flight locks the camera model once when it starts and
// unlocks it once when it completes; a new glide brings a running one to its end first. While
// the model is locked input moves nothing and new glides are ignored, except while zoomed to
// the cursor (so the zoom key's release can glide back at once). A singleton of the scene's
// container; the scene initialisation calls Init once the rig and the camera model exist.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/scene/CameraSettingsData.h"
#include "app/scene/ITableCamera.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"
#include "scene/ICameraScrollSwitch.h"

namespace cv {

class AfkCameraActionSignal;
class AfkDetectorController;
class AfkQuitSignal;
class DeselectElementSignal;
class IAudioManager;
class IGameScene;
class IInputManager;
class ILocalCursor;
class IRoutineRunner;
class ISceneCameraView;
class ISceneView;
class Model;
class Player;
class PlayerJoinedSignal;
class ResetCameraSignal;
class SceneCamera;
class SceneCameraView;
class SceneElement;
class SelectElementSignal;
class SelectionHelper;
class SetSceneCameraSettingSignal;
class Settings;
class Tween;
class TweenSceneCameraSettingsSignal;
class UnzoomCameraToDefaultSignal;
class ZoomCameraToCursorSignal;
struct Color;

class SceneCameraController final : public ICameraScrollSwitch,
                                    public ITableCamera,
                                    public std::enable_shared_from_this<SceneCameraController> {
public:
    // Any may be missing; what needs it then does nothing.
    struct Dependencies {
        std::shared_ptr<ISceneCameraView> SceneCameraView;
        std::shared_ptr<IGameScene> GameScene;
        std::shared_ptr<ISceneView> SceneView;
        std::shared_ptr<TweenSceneCameraSettingsSignal> TweenSceneCamera;
        std::shared_ptr<SetSceneCameraSettingSignal> SetCameraSettings;
        std::shared_ptr<IInputManager> InputManager;
        std::shared_ptr<ZoomCameraToCursorSignal> ZoomCameraToCursor;
        std::shared_ptr<UnzoomCameraToDefaultSignal> UnzoomCameraToDefault;
        std::shared_ptr<IAudioManager> AudioManager;
        std::shared_ptr<ILocalCursor> LocalCursor;
        std::shared_ptr<PlayerJoinedSignal> PlayerJoined;
        std::shared_ptr<AfkCameraActionSignal> AfkCameraAction;
        std::shared_ptr<AfkQuitSignal> AfkQuit;
        // The model pump's runner: the fly-around runs on it.
        std::shared_ptr<IRoutineRunner> RoutineRunner;
        // The player's device settings: the interface is hidden during the fly-around.
        std::shared_ptr<Settings> LocalSettings;
        std::shared_ptr<AfkDetectorController> AfkDetector;
        std::shared_ptr<ResetCameraSignal> ResetCamera;
        std::shared_ptr<cv::SelectElementSignal> SelectElement;
        std::shared_ptr<cv::DeselectElementSignal> DeselectElement;
        Model* DomainModel = nullptr;
    };

    static constexpr float DefaultFlyTime = 0.5f;
    static constexpr float FlyTimeStep = 0.1f;
    static constexpr float AfkFlyTime = 8;
    static constexpr float AfkPause = 1.5f;
    static constexpr float AfkPoll = 0.1f;
    static constexpr float ZoomToCursorFactor = 2;
    // Within this many degrees of a multiple of 45 a rotation drag snaps, and it takes this
    // much further drag to leave the snap.
    static constexpr float RotationSnap = 9;
    static constexpr float PinchMinDistance = 350;
    static constexpr float PinchMinChange = 5;
    static constexpr float PinchScrollFactor = 0.025f;
    static constexpr float KeyZoomFactor = 15;
    static constexpr float KeyPanSpeed = 20;

    explicit SceneCameraController(Dependencies dependencies);
    ~SceneCameraController() override;
    SceneCameraController(const SceneCameraController&) = delete;
    SceneCameraController& operator=(const SceneCameraController&) = delete;

    // A second Init (the next scene build) first drops the listeners of the first.
    void Init();
    void Dispose();

    void TweenCamera(const CameraSettingsData& data) { TweenCamera(data, nullptr); }
    void TweenCamera(const CameraSettingsData& data, std::function<void()> onComplete);
    // A flight of its own duration; ignored while the camera is locked, even when zoomed.
    void TweenFlyCamera(const CameraSettingsData& data, float duration);
    void SetSettings(const CameraSettingsData& data);
    void StopTween();
    void ZoomToCursor();
    void UnzoomToDefault();
    void ResetCamera();
    void AfkCameraAction();
    void AfkCameraActionQuit();
    void HandleOnMouseScroll(float offset);
    void OnPlayerJoinedHandler(const std::shared_ptr<Player>& player);
    void SelectElement(const std::shared_ptr<SceneElement>& element, const Color& color);
    void DeselectElement(const std::shared_ptr<SceneElement>& element);

    // ICameraScrollSwitch.
    void EnableScroll() override;
    void DisableScroll() override;
    // ITableCamera: none before Init found the camera model.
    std::optional<CameraSettingsData> CurrentSettings() const override;

    bool CameraZoomed() const { return _cameraZoomed; }
    void SetCameraZoomed(bool zoomed) { _cameraZoomed = zoomed; }
    bool AfkModeOn() const { return _afkModeOn; }
    void SetAfkModeOn(bool on) { _afkModeOn = on; }
    float FlyTime() const { return _flyTime; }
    bool ReadyToFly() const { return _readyToFly; }
    // The camera tween: null before Init.
    const std::shared_ptr<Tween>& CameraTween() const { return _cameraTween; }

private:
    void Update(float dt);
    void UpdateButtons();
    void UpdatePointer();
    void UpdatePinch();
    void UpdateKeyZoom(float dt);
    void UpdateKeyPan(float dt);
    void UpdateFlyTimeKeys();
    void UpdateCamera(const Vec2& from, const Vec2& to);
    void Rotate(const Vec2& from, const Vec2& to);
    void Pan(const Vec2& from, const Vec2& to);
    void HandleFocusChanged(bool focused);
    // A running move is brought to its end (its completion handlers run), then a new one of
    // the duration is made, not yet started.
    void MakeTween(float duration);
    void StartMove(const CameraSettingsData& data, float duration, std::function<void()> onComplete);
    static Routine FlyAround(std::weak_ptr<SceneCameraController> self, std::vector<CameraSettingsData> stops);
    void FlyToStop(const std::vector<CameraSettingsData>& stops);
    Vec2 PointerPosition() const;
    void ListenTo(SignalBase& signal, ListenerId id);
    void RemoveListeners();

    Dependencies _d;
    std::shared_ptr<cv::SceneCameraView> _view;
    SceneCamera* _camera = nullptr;
    std::shared_ptr<SelectionHelper> _selectionHelper;
    std::shared_ptr<Tween> _cameraTween;
    // Every listener Init added, with its signal, so Dispose removes exactly those.
    std::vector<std::pair<SignalBase*, ListenerId>> _listeners;

    bool _cameraZoomed = false;
    bool _afkModeOn = false;
    bool _unzoomInProgress = false;
    bool _readyToFly = true;
    int32_t _initialCameraPreset = 0;
    float _flyTime = DefaultFlyTime;
    CameraSettingsData _zoomReturn;
    CameraSettingsData _afkInitialCameraSettings;

    bool _leftButton = false;
    bool _rightButton = false;
    bool _buttonHeld = false;
    Vec2 _previousPosition{0, 0};
    bool _snapActive = false;
    float _snapDrag = 0;
};

}  // namespace cv
