#pragma once
// The one service behind the in-game menus and panels (radial element, global, player and
// catalog menus, the status menu, the phone action panel, the camera, zoom, players and
// turn-based panels) and the deck controller's gestures. Callers only choose what to do; the
// service works out which elements, seats and containers an operation touches and starts the
// model commands that carry it out.
//
// Dealing: the receiving seats get their quotas one element at a time in model seat order, so
// when fewer elements come out than asked the earlier seats get the extra ones. A popped id is
// dealt from the model even when the scene has no element for it: the pop command has already
// taken it out of its container, saved and sent that, so leaving it out would lose it.
//
// Collaborators come from the injector; any of them may be missing (a test, a mode without that
// part), and then the operations that need it do nothing. A singleton of the container. Main
// thread only: every operation runs to its end within the call.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/color/Color.h"
#include "platform/compose/Signal.h"
#include "scene/IMenuService.h"

namespace cv {

class ColorAdapter;
class Element;
class HandSelectAllSignal;
class IAnalytics;
class IAudioManager;
class ICameraPresetService;
class IContainer;
class IElementController;
class IElementDetail;
class IGameScene;
class ITakeCountController;
class IWindowsManager;
class Injector;
class Model;
class Player;
class RotateElementSignal;
class SceneDice;
class SceneElement;
class Seat;
class SetHandVisibileSignal;
class Settings;
class ShakeSlotsSignal;
class ShowAlertDialogSignal;
class ShowDelegateButtonsSignal;
class ShowElementActionsSignal;
class ShowHelpDialogSignal;
class TweenSceneCameraSettingsSignal;
struct CameraSettings;
struct TextStatus;
enum class SystemSounds : int32_t;

class MenuService final : public IMenuService, public std::enable_shared_from_this<MenuService> {
public:
    explicit MenuService(Injector& injector);

    // What the menu builders read: the model, the table scene and the window manager (the
    // manager may be none).
    cv::Model* DomainModel() const { return _model; }
    IGameScene* GameScene() const { return _gameScene.get(); }
    IWindowsManager* WindowsManager() const { return _windowManager.get(); }
    // What the seat menus reach besides: usage analytics, sounds and the alert request (each
    // may be none).
    IAnalytics* Analytics() const { return _analytics.get(); }
    IAudioManager* AudioManager() const { return _audioManager.get(); }
    const std::shared_ptr<ShowAlertDialogSignal>& ShowAlertSignal() const { return _showAlertSignal; }

    // ---- Containers --------------------------------------------------------------------------
    void GiveElementsFixed(IContainer* container, int32_t value) override;
    void GiveElementsMax(IContainer* container, int32_t value);
    void TakeElementsFixed(SceneElement* element, int32_t value);
    void TakeElementsFixed(IContainer* container, int32_t value);
    void TakeElementsMax(SceneElement* element, int32_t value);
    void DragFromContainer(SceneElement* sceneElement, int32_t value);
    // The same, with the number asked for on a number pad titled `title`.
    void GiveElementsFixed(IContainer* container, const std::string& title);
    void GiveElementsMax(IContainer* container, const std::string& title);
    void TakeElementsFixed(SceneElement* element, const std::string& title);
    void TakeElementsMax(SceneElement* element, const std::string& title);
    void DragFromContainer(SceneElement* sceneElement, const std::string& title);
    void TakeToHand(SceneElement* element) override;

    int32_t GetTakeCount() const;
    void UpdateTakeCount(Element* element, int32_t newTakeCount);
    void UpdateElementActions(Element* element) override;
    bool DeckStackMod() override;
    void ToggleDeckStackMod() { _deckStackMod = !_deckStackMod; }
    void ResetDeckStackMod() { _deckStackMod = false; }
    void ShuffleDeck(SceneElement* target);
    void DeselectIfSingle();

    // ---- Elements ----------------------------------------------------------------------------
    void LockSelected(SceneElement* target);
    void UnlockSelected(SceneElement* target);
    void DeleteSelected(SceneElement* element);
    void DuplicateSelected(SceneElement* element);
    void FlipElement(SceneElement* target);
    void RotateElement(SceneElement* target, float angle);
    void LaunchDice(SceneDice* dice);
    void SetDiceFace(SceneDice* dice, int32_t face);
    void ResetCounter(SceneElement* target);
    void ChangeCounter(SceneElement* target, int32_t delta);
    void ShowElementDetail(SceneElement* sceneElement);
    void UpdateCatalogElements(int64_t catalogElementId);
    bool TableExist() const;

    // ---- Seats and players -------------------------------------------------------------------
    void TakeSeat(const std::shared_ptr<Seat>& seat);
    void RemovePlayer(const std::shared_ptr<Seat>& seat);
    void GiveHost(const std::shared_ptr<Player>& player);
    void SetSeatColor(const std::shared_ptr<Seat>& seat, const Color& color);
    std::vector<Color> GetPlayersColors(const std::shared_ptr<Seat>& seat) const;
    bool IsLocalPlayerSeat(const std::shared_ptr<Seat>& seat) const;
    int32_t GetHandSize() const;
    void SetTextStatus(const std::shared_ptr<TextStatus>& status);
    void ShowCustomStatusDialog();
    void ShowAllStatusesDialog() {}
    void ShowDelegateButtons();
    void ShakeSlots();

    // ---- Hand and interface ------------------------------------------------------------------
    void HandSelectAll(bool select);
    void SetHandVisible(bool isVisible);
    bool IsInterfaceVisible() const;
    void TriggerInterface();
    void ShowHelp();
    void ShowTableResolutionDialog();

    // ---- Camera (presets numbered from 1) ----------------------------------------------------
    void SetCameraZoom(float zoom);
    void GotoZeroCamera();
    void SetZeroCamera();
    void ResetZeroCamera();
    void SaveCamera(int32_t presetNumber);
    void GoToCamera(int32_t presetNumber);
    void RemoveCamera(int32_t presetNumber);
    bool IsCameraPresetSaved(int32_t presetNumber) const;
    int32_t GetCameraPresetsTotal() const;
    // Keeps the current view as the local player's seat's last view; run as the player ends
    // a turn.
    void SaveLastCamera();
    // The first preset of each seat, in seat order; none for a seat without one.
    std::vector<std::shared_ptr<CameraSettings>> GetSeatsCameras() const;

private:
    using Request = std::vector<std::pair<std::shared_ptr<Seat>, int32_t>>;
    using Deal = std::vector<std::pair<std::shared_ptr<Seat>, std::vector<int32_t>>>;
    using AdjustCallback = int32_t (*)(int32_t inValue, const Seat& seat);

    static int32_t Fixed(int32_t inValue, const Seat& seat);
    static int32_t Max(int32_t inValue, const Seat& seat);

    void GiveElementsInternal(IContainer* container, int32_t value, AdjustCallback rule);
    void TakeElementsInternal(IContainer* container, int32_t value, AdjustCallback rule);
    void TakeElementsInternal(SceneElement* element, int32_t value, AdjustCallback rule);
    void DragFromContainerInternal(SceneElement* sceneElement, int32_t value);
    // The selected containers of the kinds, in selection order; the container alone when it is
    // not among them.
    std::vector<IContainer*> Sources(IContainer* container, bool withBags) const;
    Deal PopElements(const Request& request, const std::vector<IContainer*>& containers);
    void TransferElements(const Deal& deal);
    void DeactivateElement(SceneElement* element);
    using ContainerOperation = void (MenuService::*)(IContainer*, int32_t);
    using ElementOperation = void (MenuService::*)(SceneElement*, int32_t);
    // Runs the operation on the target with the number the pad delivers.
    void AskFor(const std::string& title, IContainer* container, ContainerOperation operation);
    void AskFor(const std::string& title, SceneElement* element, ElementOperation operation);
    // Runs `action` with the number the pad delivers.
    void OpenNumPad(const std::string& title, std::function<void(int32_t)> action);
    void ChangeLockSelected(SceneElement* target, bool doLock);
    void Play(SystemSounds sound) const;
    void UnlockCamera() const;
    std::shared_ptr<Seat> CurrentSeat() const;

    Model* _model;
    std::shared_ptr<IGameScene> _gameScene;
    std::shared_ptr<IElementController> _elementController;
    std::shared_ptr<ITakeCountController> _deckController;
    std::shared_ptr<ITakeCountController> _bagController;
    std::shared_ptr<IElementDetail> _sceneController;
    std::shared_ptr<ICameraPresetService> _cameraPresetService;
    std::shared_ptr<IWindowsManager> _windowManager;
    std::shared_ptr<IAudioManager> _audioManager;
    std::shared_ptr<Settings> _localSettings;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<ColorAdapter> _colorAdapter;
    std::shared_ptr<ShowAlertDialogSignal> _showAlertSignal;
    std::shared_ptr<ShowHelpDialogSignal> _showHelpSignal;
    std::shared_ptr<ShowElementActionsSignal> _showElementActionsSignal;
    std::shared_ptr<RotateElementSignal> _rotateElementSignal;
    std::shared_ptr<SetHandVisibileSignal> _showHandSignal;
    std::shared_ptr<ShowDelegateButtonsSignal> _showDelegateButtonsSignal;
    std::shared_ptr<HandSelectAllSignal> _handSelectAllSignal;
    std::shared_ptr<ShakeSlotsSignal> _shakeSlotsSignal;
    std::shared_ptr<TweenSceneCameraSettingsSignal> _tweenSceneCameraSignal;

    // The id the dealing hands out next; set only while PopElements runs.
    std::optional<int32_t> _idToProcess;
    bool _deckStackMod = false;
};

}  // namespace cv
