/*
 * Turns the misc panel's signals into settings, screen, sound, usage-report and dialog calls.
 * Registration first hooks up the view's signals, then pushes the stored sound state into the
 * view, and finally lets the view wire its widgets. Settings, screen manager, audio and analytics
 * are tested before use, while the help, rules and tutorial signals are used without a test.
 */
#include "ui/dialogs/MiscGamePanelMediator.h"

#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "core/IAnalytics.h"
#include "core/audio/IAudioManager.h"
#include "core/screen/ScreenManager.h"
#include "core/settings/Settings.h"
#include "engine/runtime/Runtime.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "platform/compose/Injector.h"

namespace cv {

MiscGamePanelMediator::MiscGamePanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      HelpDialogSignal(SignalOf<ShowHelpDialogSignal>(injector)),
      AudioManager(injector.TryGet<IAudioManager>()),
      Analytics(injector.TryGet<IAnalytics>()),
      TutorialSignal(SignalOf<TutorialTriggerSignal>(injector)),
      GameRulesSignal(SignalOf<ShowGameRulesSignal>(injector)),
      DomainModel(injector.TryGet<Model>()) {}

void MiscGamePanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    auto& view = GetView();
    // Records each signal with its listener id, so OnRemove can undo all of them in one loop; a
    // new listener should go through here too.
    auto listen = [this](auto& signal, auto listener) { _listeners.emplace_back(&signal, signal.AddListener(std::move(listener))); };
    listen(view.OnCloseBtnSignal, [] { Runtime::Instance().Quit(); });
    listen(view.SoundVolumeChangedSignal, [this](float volume) { OnVolumeChanged(volume); });
    listen(view.SoundMuteChangedSignal, [this](bool isOn) { OnSoundSwitched(isOn); });
    listen(view.FullscreenChangedSignal, [this](bool isOn) { OnFullscreenSwitched(isOn); });
    listen(view.InterfaceModeChangedSignal, [this](bool isVisible) {
        if (LocalSettings) LocalSettings->SetIsInterfaceVisible(isVisible);
    });
    listen(view.ShowGlobalHelpSignal, [this] {
        Click();
        HelpDialogSignal->Dispatch(HelpMode::Defualt);
        if (Analytics) Analytics->SendIconsHelpPressed();
    });
    listen(view.ShowGameRulesSignal, [this] {
        Click();
        GameRulesSignal->Dispatch();
    });
    if (LocalSettings) {
        // The switch must be set before the volume, because UpdateVolumeScroll reads its state: a
        // stored volume of 0.7 with the sound off shows as 0.
        view.SetSoundBtnState(LocalSettings->IsSoundOn());
        view.UpdateVolumeScroll(LocalSettings->SoundVolume());
    }
    view.Init(ModelExtensions::HasRules(DomainModel.get()));
}

void MiscGamePanelMediator::OnRemove() {
    // The list holds plain pointers into the view, so this has to run while the view still exists.
    for (const auto& [signal, id] : _listeners) signal->RemoveListener(id);
    _listeners.clear();
    BasePanelMediatorOf::OnRemove();
}

void MiscGamePanelMediator::OnScreenResize(const Vec2& newSize) {
    BasePanelMediatorOf::OnScreenResize(newSize);
    // The mode can change without the panel's button, so the button is set again from the screen
    // manager after a resize.
    if (Screens && GetView().ScreenBtn.lock()) GetView().SetScreenBtnState(Screens->IsFullScreen());
}

void MiscGamePanelMediator::Click() {
    if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
}

void MiscGamePanelMediator::OnVolumeChanged(float volume) {
    Click();
    if (LocalSettings) LocalSettings->SetSoundVolume(volume);
}

void MiscGamePanelMediator::OnSoundSwitched(bool isOn) {
    Click();
    // The setting is written before the volume is read back, since the audio follows the settings.
    if (LocalSettings) LocalSettings->SetIsSoundOn(isOn);
    GetView().UpdateVolumeScroll(AudioManager ? AudioManager->Volume() : 0);
    if (Analytics) Analytics->SendIconsSoundPressed(isOn);
}

void MiscGamePanelMediator::OnFullscreenSwitched(bool isOn) {
    // Using the switch in either direction triggers this tutorial step, even when there is no
    // screen manager.
    TutorialSignal->Dispatch(TutorialType::Tutorial2);
    Click();
    if (Screens) Screens->SetFullscreen(isOn);
    if (Analytics) Analytics->SendIconsFullscreenPressed(isOn);
}

}  // namespace cv
