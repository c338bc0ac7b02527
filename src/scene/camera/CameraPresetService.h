#pragma once
// The local player's saved camera views: up to nine preset slots (the seat's while seated,
// else the player's own), the seat's default and last views, and the table's zero view. It
// moves the table camera to them, saves the current view into them and binds the number keys
// to them: a number recalls its slot (1 is slot 0, 0 the zero view), Shift with a number
// saves into it, the keypad keys act like the number row. It never moves the camera itself:
// it asks the camera controller to glide to a view or to take it at once. Presets are kept
// only at a table being played (Game, Demo, DemoGame), not in Setup or Preview. A service of
// the scene's container; made with the scene
// facade, which calls Initialize when the scene starts.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/scene/CameraSettingsData.h"
#include "app/scene/ICameraPresetService.h"
#include "engine/input/KeyCode.h"
#include "platform/compose/Signal.h"
#include "service/records/CameraSettings.h"

namespace cv {

class IAudioManager;
class IGameScene;
class IInputManager;
class Model;
class Seat;
class SetSceneCameraSettingSignal;
class TweenSceneCameraSettingsSignal;

class CameraPresetService final : public ICameraPresetService {
public:
    struct Dependencies {
        std::shared_ptr<TweenSceneCameraSettingsSignal> TweenSceneCamera;
        std::shared_ptr<SetSceneCameraSettingSignal> SetCameraSettings;
        std::shared_ptr<IInputManager> InputManager;
        Model* DomainModel = nullptr;
        std::shared_ptr<IAudioManager> AudioManager;
    };

    // Key -> preset index; -1 is the zero view.
    using KeyBinding = std::pair<KeyCode, int32_t>;
    static const std::array<KeyBinding, 10> PresetBindings;
    static const std::array<KeyBinding, 10> AltPresetBindings;
    static const CameraSettings DefaultSettings;
    // A model view as the camera signals carry it (the rotation reduced as the camera keeps it).
    static CameraSettingsData ToData(const CameraSettings& settings);

    explicit CameraPresetService(Dependencies dependencies);
    ~CameraPresetService() override;
    CameraPresetService(const CameraPresetService&) = delete;
    CameraPresetService& operator=(const CameraPresetService&) = delete;

    // The scene whose camera is saved from; the scene hands itself over when it is made.
    void SetGameScene(const std::shared_ptr<IGameScene>& scene) { _gameScene = scene; }
    // Listens to the keys going down; run once right after construction.
    void BindListeners();
    void Initialize();
    void GoToSeatDefault(const std::shared_ptr<Seat>& seat, bool animated);
    void GoToDefaultCamera();
    void SaveLastCamera() override;
    // `keys`: every key held at the moment.
    void OnKeyPressed(const std::vector<KeyCode>& keys);

    // A missing index (a Shift alone) is no valid operation.
    void SaveCameraPreset(std::optional<int32_t> presetId);
    void GotoCameraPreset(std::optional<int32_t> presetId);
    void RemoveCameraPreset(std::optional<int32_t> presetId);

    // ICameraPresetService.
    void SaveCameraPreset(int32_t index) override { SaveCameraPreset(std::optional<int32_t>(index)); }
    void GotoCameraPreset(int32_t index) override { GotoCameraPreset(std::optional<int32_t>(index)); }
    void RemoveCameraPreset(int32_t index) override { RemoveCameraPreset(std::optional<int32_t>(index)); }
    bool GotoZeroCamera() override;
    void SetZeroCamera() override;
    void ResetZeroCamera() override;

private:
    bool IsOperationValid(const std::optional<int32_t>& presetId) const;
    std::shared_ptr<CameraSettings> CurrentView() const;
    void Glide(const CameraSettings& view);
    void SetAtOnce(const CameraSettings& view);

    Dependencies _d;
    std::weak_ptr<IGameScene> _gameScene;
    ListenerId _keysListener = 0;
};

}  // namespace cv
