/*
 * Answers the two signals the alert view raises on a button click: one plays a sound, if there is
 * an audio manager, and the other closes the window.
 */
#include "ui/dialogs/AlertDialogMediator.h"

#include "core/audio/IAudioManager.h"
#include "platform/compose/Injector.h"

namespace cv {

AlertDialogMediator::AlertDialogMediator(Injector& injector)
    : GuiMediatorOf(injector), AudioManager(injector.TryGet<IAudioManager>()) {}

void AlertDialogMediator::OnRegister() {
    _close = GetView().CloseSignal.AddListener([this] { Close(); });
    _click = GetView().PlayClickSignal.AddListener([this] {
        if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
    });
}

void AlertDialogMediator::OnRemove() {
    // Both listeners capture this mediator, so they must not outlive it.
    GetView().CloseSignal.RemoveListener(_close);
    GetView().PlayClickSignal.RemoveListener(_click);
}

}  // namespace cv
