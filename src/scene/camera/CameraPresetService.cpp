/*
 * Turns number keys and calls from the scene into camera moves and saved views. Moves leave
 * through two signals, Glide for an animated one and SetAtOnce for a jump, while saves read the
 * scene's camera through CurrentView and store the result in the model. The three preset
 * operations share one gate, IsOperationValid, and rely on what it has checked. SetGameScene must
 * have run before a view can be saved.
 */
#include "scene/camera/CameraPresetService.h"

#include "app/signals/SceneCameraSignals.h"
#include "base/Log.h"
#include "core/GeneralExtensions.h"
#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/InputSignals.h"
#include "engine/input/Input.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"

namespace cv {

const std::array<CameraPresetService::KeyBinding, 10> CameraPresetService::PresetBindings = {{
    {KeyCode::Alpha0, -1},
    {KeyCode::Alpha1, 0},
    {KeyCode::Alpha2, 1},
    {KeyCode::Alpha3, 2},
    {KeyCode::Alpha4, 3},
    {KeyCode::Alpha5, 4},
    {KeyCode::Alpha6, 5},
    {KeyCode::Alpha7, 6},
    {KeyCode::Alpha8, 7},
    {KeyCode::Alpha9, 8},
}};

const std::array<CameraPresetService::KeyBinding, 10> CameraPresetService::AltPresetBindings = {{
    {KeyCode::Keypad0, -1},
    {KeyCode::Keypad1, 0},
    {KeyCode::Keypad2, 1},
    {KeyCode::Keypad3, 2},
    {KeyCode::Keypad4, 3},
    {KeyCode::Keypad5, 4},
    {KeyCode::Keypad6, 5},
    {KeyCode::Keypad7, 6},
    {KeyCode::Keypad8, 7},
    {KeyCode::Keypad9, 8},
}};

// Position, angle, zoom, rotation. The values need not lie within the camera's limits, because the
// camera model clamps each one when it is set.
const CameraSettings CameraPresetService::DefaultSettings{Vector3(0, 0, 0), 90, 0, 0};

CameraSettingsData CameraPresetService::ToData(const CameraSettings& settings) {
    return {GeneralExtensions::ToEngineVector3(settings.Position), settings.Angle, settings.Zoom, settings.Rotation};
}

CameraPresetService::CameraPresetService(Dependencies dependencies) : _d(std::move(dependencies)) {}

// The listener captures this, so it has to be removed before the object goes away.
CameraPresetService::~CameraPresetService() {
    if (_keysListener && _d.InputManager) _d.InputManager->Dispatcher().OnKeysDown().RemoveListener(_keysListener);
}

void CameraPresetService::BindListeners() {
    // A listener id other than 0 means the keys are already bound; a second call would otherwise
    // handle each key press twice.
    if (!_d.InputManager || _keysListener) return;
    // The input manager reports the keys that went down in this frame; the presets need every
    // key held (Shift is held before the number goes down).
    _keysListener = _d.InputManager->Dispatcher().OnKeysDown().AddListener(
        [this](const std::vector<KeyCode>&) { OnKeyPressed(Input::Instance().KeysHeld()); });
}

// Picks the first view, in this order: the default without a player, the seat's default view for a
// seated player, then the table's zero view, and the default again if no zero view is set. All of
// them are taken at once, without a glide.
void CameraPresetService::Initialize() {
    auto player = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
    if (!player) {
        GoToDefaultCamera();
        return;
    }
    if (auto seat = player->Seat()) {
        GoToSeatDefault(seat, false);
        return;
    }
    if (!GotoZeroCamera()) GoToDefaultCamera();
}

void CameraPresetService::GoToSeatDefault(const std::shared_ptr<Seat>& seat, bool animated) {
    if (!_d.DomainModel || !_d.DomainModel->CurrentPlayer()) return;
    // No seat, or a seat without a default view, falls back to DefaultSettings.
    const CameraSettings& view = seat && seat->DefaultCamera() ? *seat->DefaultCamera() : DefaultSettings;
    if (animated) Glide(view);
    else SetAtOnce(view);
}

void CameraPresetService::GoToDefaultCamera() { SetAtOnce(DefaultSettings); }

bool CameraPresetService::GotoZeroCamera() {
    auto zero = _d.DomainModel ? _d.DomainModel->ZeroCamera() : nullptr;
    if (!zero) return false;
    SetAtOnce(*zero);
    return true;
}

void CameraPresetService::SetZeroCamera() {
    auto view = CurrentView();
    // CurrentView makes a new object on each call, so the model gets a view of its own that later
    // camera moves do not change. Without a scene camera there is no view, and the old zero view
    // stays.
    if (view && _d.DomainModel) _d.DomainModel->SetZeroCamera(view);
}

void CameraPresetService::ResetZeroCamera() {
    if (_d.DomainModel) _d.DomainModel->SetZeroCamera(std::make_shared<CameraSettings>(DefaultSettings));
}

std::shared_ptr<CameraSettings> CameraPresetService::CurrentView() const {
    // The scene is held weakly, so this service does not keep it alive; once it is gone there is
    // no view and the saves do nothing.
    auto scene = _gameScene.lock();
    ISceneCamera* camera = scene ? scene->Camera() : nullptr;
    if (!camera) return nullptr;
    return std::make_shared<CameraSettings>(GeneralExtensions::ToModelVector3(camera->Position()), camera->Angle(),
                                            camera->Zoom(), camera->Rotation());
}

void CameraPresetService::Glide(const CameraSettings& view) {
    if (_d.AudioManager) _d.AudioManager->PlaySystemSound(SystemSounds::go_to_saved_camera);
    if (_d.TweenSceneCamera) _d.TweenSceneCamera->Dispatch(ToData(view));
}

void CameraPresetService::SetAtOnce(const CameraSettings& view) {
    if (_d.SetCameraSettings) _d.SetCameraSettings->Dispatch(ToData(view));
}

void CameraPresetService::SaveLastCamera() {
    auto player = _d.DomainModel ? _d.DomainModel->CurrentPlayer() : nullptr;
    auto seat = player ? player->Seat() : nullptr;
    auto view = CurrentView();
    if (!seat || !view) return;
    Log::Debug("Save last camera settings");
    seat->SaveLastCameraPreset(view->Position, view->Angle, view->Zoom, view->Rotation);
}

// Gate of save, recall and remove. After true, the callers may use the index, the model and the
// current player unchecked, and for an index of 0 or more also a slot array that contains it. With
// 9 slots, -1 to 8 pass while 9 and -2 are logged and refused; the other refusals are silent. The
// zero view, -1, passes even with no slots.
bool CameraPresetService::IsOperationValid(const std::optional<int32_t>& presetId) const {
    if (!_d.DomainModel || !presetId) return false;
    auto player = _d.DomainModel->CurrentPlayer();
    if (!player) return false;
    const ModelMode mode = _d.DomainModel->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return false;
    auto presets = player->CameraPresets();
    // No array at all counts as no slots.
    const int32_t slots = presets ? static_cast<int32_t>(presets->size()) : 0;
    // Below -1 is refused like past the end: either would index outside the slots.
    if (*presetId >= slots || *presetId < -1) {
        Log::Error("Size of available presets lower than required. Size {0}, required preset {1}", slots, *presetId);
        return false;
    }
    return true;
}

void CameraPresetService::SaveCameraPreset(std::optional<int32_t> presetId) {
    if (!IsOperationValid(presetId)) return;
    Log::Debug("Save camera setting to preset {0}", *presetId);
    // The zero view is not written from here: Shift with 0 ends at this line, and SetZeroCamera is
    // the way to change it.
    if (*presetId < 0) return;
    auto view = CurrentView();
    if (!view) return;
    _d.DomainModel->CurrentPlayer()->SaveCameraPreset(*presetId, view->Position, view->Angle, view->Zoom,
                                                      view->Rotation, true);
}

void CameraPresetService::GotoCameraPreset(std::optional<int32_t> presetId) {
    if (!IsOperationValid(presetId)) return;
    Log::Debug("Go to camera preset {0}", *presetId);
    const auto& player = _d.DomainModel->CurrentPlayer();
    std::shared_ptr<CameraSettings> view;
    // Unlike GotoZeroCamera, which jumps and reports a missing zero view, this glides and falls
    // back to the default settings.
    if (*presetId == -1) {
        view = _d.DomainModel->ZeroCamera();
        if (!view) view = std::make_shared<CameraSettings>(DefaultSettings);
    } else {
        auto presets = player->CameraPresets();
        view = (*presets)[static_cast<size_t>(*presetId)];
        // An empty first slot recalls the seat's default view, so key 1 still works for a seated
        // player who has saved nothing.
        if (!view && *presetId == 0)
            if (auto seat = player->Seat()) view = seat->DefaultCamera();
    }
    if (!view) {
        Log::Warn("Preset {0} is undefined", *presetId);
        return;
    }
    Glide(*view);
}

void CameraPresetService::RemoveCameraPreset(std::optional<int32_t> presetId) {
    if (!IsOperationValid(presetId) || *presetId < 0) return;
    auto seat = _d.DomainModel->CurrentPlayer()->Seat();
    if (!seat) return;
    // The gate checked the player's slots, whereas the seat's own list is changed here, so its
    // size is checked separately. The slot is emptied, not erased, which keeps the indexes of the
    // others.
    auto& slots = seat->CameraPresets();
    if (static_cast<size_t>(*presetId) < slots.size()) slots[static_cast<size_t>(*presetId)] = nullptr;
}

void CameraPresetService::OnKeyPressed(const std::vector<KeyCode>& keys) {
    // More than two held keys match neither form, a number alone or Shift with a number.
    if (keys.size() > 2 || !_d.InputManager) return;
    IInputManager& input = *_d.InputManager;
    std::optional<int32_t> index;
    for (const auto* table : {&PresetBindings, &AltPresetBindings}) {
        // The number row is searched before the keypad and the first key that went down in this
        // frame wins. If none did, the index stays empty and IsOperationValid refuses it.
        for (const auto& [key, preset] : *table)
            if (input.GetKeyDown(key)) {
                index = preset;
                break;
            }
        if (index) break;
    }
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    // Shift with 3 saves into slot 2 and 3 alone recalls it. Two keys without Shift, such as Ctrl
    // with 3, do nothing.
    if (shift && keys.size() == 2) SaveCameraPreset(index);
    else if (keys.size() == 1) GotoCameraPreset(index);
}

}  // namespace cv
