/*
 * Links the log-in form to the session. Presses in the view become log-in signals, and the
 * service's success or failure comes back as closing the dialog or unlocking the form. The
 * mediator never disables the form itself: the view does that in its own listeners for the same
 * presses.
 */
#include "ui/dialogs/LoginDialogMediator.h"

#include "app/session/LoginData.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/signals/SignalOf.h"
#include "core/audio/IAudioManager.h"
#include "platform/compose/Injector.h"

namespace cv {

LoginDialogMediator::LoginDialogMediator(Injector& injector)
    : GuiMediatorOf(injector),
      StartLoginSignal(SignalOf<ClientStartLoginSignal>(injector)),
      DemoLoginSignal(SignalOf<AutoLoginSignal>(injector)),
      LoginService(injector.Get<SessionService>()),
      AudioManager(injector.TryGet<IAudioManager>()) {}

void LoginDialogMediator::OnRegister() {
    auto& view = GetView();
    _login = view.OnLoginClickSignal.AddListener([this] { Login(); });
    _guest = view.OnLoginAsGuestClickSignal.AddListener([this] { LoginAsGuest(); });
    _success = LoginService->OnLoginSuccess->AddListener([this] { Close(); });
    // The reason for the failure is ignored here; the view turns LoginAbort into Default, which
    // enables the fields again.
    _fail = LoginService->OnLoginFail->AddListener(
        [this](const auto&) { GetView().SetState(LoginDialogView::States::LoginAbort); });
}

void LoginDialogMediator::OnRemove() {
    auto& view = GetView();
    view.OnLoginClickSignal.RemoveListener(_login);
    view.OnLoginAsGuestClickSignal.RemoveListener(_guest);
    // The service's signals are not the dialog's own, and their listeners capture this, so they
    // must not outlive the mediator.
    LoginService->OnLoginSuccess->RemoveListener(_success);
    LoginService->OnLoginFail->RemoveListener(_fail);
}

// The view sets AwaitLogin in a listener added after this one, so the first press still finds
// Default here and goes through.
void LoginDialogMediator::Login() {
    // A second press while a log-in is under way finds the button disabled; a press that
    // still gets here (the test hook) sends nothing more.
    if (GetView().State() == LoginDialogView::States::AwaitLogin) return;
    if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
    StartLoginSignal->Dispatch(LoginData::Of(GetView().UserName(), GetView().Password()));
}

void LoginDialogMediator::LoginAsGuest() {
    if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
    DemoLoginSignal->Dispatch();
}

}  // namespace cv
