/*
 * Ties the view's retry click, from registration to removal, to a click sound, the dialog's close
 * and a new automatic log-in.
 */
#include "ui/dialogs/DemoGameRetryDialogMediator.h"

#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/signals/SignalOf.h"
#include "core/audio/IAudioManager.h"
#include "platform/compose/Injector.h"

namespace cv {

DemoGameRetryDialogMediator::DemoGameRetryDialogMediator(Injector& injector)
    : GuiMediatorOf(injector),
      RetryLogin(SignalOf<AutoLoginSignal>(injector)),
      LoginService(injector.TryGet<SessionService>()),
      AudioManager(injector.TryGet<IAudioManager>()) {}

void DemoGameRetryDialogMediator::OnRegister() {
    _retry = GetView().OnRetryClickSignal.AddListener([this] {
        if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
        // Closed before the dispatch, so a dialog opened anew while the signal runs comes after
        // this one's close.
        Close();
        RetryLogin->Dispatch();
    });
}

void DemoGameRetryDialogMediator::OnRemove() { GetView().OnRetryClickSignal.RemoveListener(_retry); }

}  // namespace cv
