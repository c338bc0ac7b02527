/*
 * Ties the radial menu's view to the scene, audio and cursor services while the window is
 * registered. OnRegister keeps the id of each listener it adds, and OnRemove hands those ids back
 * before it releases the camera. A confirmation arrives earlier, through OnClose, so both paths
 * end in UnlockCamera, where the view's own flag tells whether a lock is still held.
 */
#include "ui/menus/radial/RadialMenuMediator.h"

#include "core/audio/IAudioManager.h"
#include "core/input/ILocalCursor.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"

namespace cv {

RadialMenuMediator::RadialMenuMediator(Injector& injector)
    : GuiMediatorOf(injector),
      GameScene(injector.TryGet<IGameScene>()),
      AudioManager(injector.TryGet<IAudioManager>()),
      LocalCursor(injector.TryGet<ILocalCursor>()) {}

void RadialMenuMediator::OnRegister() {
    GuiMediatorOf::OnRegister();
    auto& view = GetView();
    _close = view.CloseSignal.AddListener([this] { OnClose(); });
    _sound = view.PlaySystemSoundSignal().AddListener([this](SystemSounds sound) {
        if (AudioManager) AudioManager->PlaySystemSound(sound);
    });
    _select = view.ElementSelectSignal.AddListener([this](bool selected) {
        // An injected cursor wins; otherwise the scene's is looked up at each signal, and with
        // neither the signal does nothing.
        ILocalCursor* cursor = LocalCursor ? LocalCursor.get() : (GameScene ? GameScene->LocalCursor() : nullptr);
        if (cursor) cursor->SetCursorState(selected ? LocalCursorState::CanDrag : LocalCursorState::Pointer);
    });
    _registered = true;
}

void RadialMenuMediator::OnRemove() {
    if (_registered) {
        auto& view = GetView();
        view.CloseSignal.RemoveListener(_close);
        view.PlaySystemSoundSignal().RemoveListener(_sound);
        view.ElementSelectSignal.RemoveListener(_select);
        _registered = false;
    }
    // A menu window destroyed without a confirmation still gives back the builder's lock.
    UnlockCamera();
    GuiMediatorOf::OnRemove();
}

void RadialMenuMediator::OnClose() {
    UnlockCamera();
    Close();
}

void RadialMenuMediator::UnlockCamera() {
    auto& view = GetView();
    if (!view.CameraLocked) return;
    // Cleared before the unlock, so that OnRemove after OnClose finds nothing left to give back.
    view.CameraLocked = false;
    if (GameScene)
        if (ISceneCamera* camera = GameScene->Camera()) camera->Unlock();
}

}  // namespace cv
