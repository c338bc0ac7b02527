/*
 * Ties the settings dialog's OK to the save signal between registration and removal, saving before
 * it closes.
 */
#include "ui/setup/SettingsPanelMediator.h"

#include "platform/compose/Injector.h"

namespace cv {

SettingsPanelMediator::SettingsPanelMediator(Injector& injector)
    : SimpleDialogMediatorOf(injector), SaveSignal(injector.TryGet<SaveSetupSettingsSignal>()) {}

void SettingsPanelMediator::OnRegister() {
    SimpleDialogMediator::OnRegister();
    _ok = GetView().OkSignal.AddListener([this](const SetupSettingsData& settings) { HandleOkClick(settings); });
}

void SettingsPanelMediator::OnRemove() {
    // The listener captures this mediator, so it must be gone before the mediator is.
    GetView().OkSignal.RemoveListener(_ok);
    SimpleDialogMediator::OnRemove();
}

void SettingsPanelMediator::HandleOkClick(const SetupSettingsData& settings) {
    // TryGet may leave the signal null; OK then just closes the dialog.
    if (SaveSignal) SaveSignal->Dispatch(settings);
    GetView().CloseSignal.Dispatch();
}

}  // namespace cv
