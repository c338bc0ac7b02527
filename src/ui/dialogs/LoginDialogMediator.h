#pragma once
// Hands the log-in dialog's requests to the session's log-in commands: the typed credentials
// to the log-in sequence, the guest button to the automatic log-in. It closes the dialog
// when a log-in succeeds and gives the form back when one fails.
#include <memory>

#include "ui/dialogs/LoginDialogView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class AutoLoginSignal;
class ClientStartLoginSignal;
class IAudioManager;
class SessionService;

class LoginDialogMediator final : public GuiMediatorOf<LoginDialogView> {
public:
    explicit LoginDialogMediator(Injector& injector);

    std::shared_ptr<ClientStartLoginSignal> StartLoginSignal;
    std::shared_ptr<AutoLoginSignal> DemoLoginSignal;
    std::shared_ptr<SessionService> LoginService;
    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override;
    void OnRemove() override;

private:
    void Login();
    void LoginAsGuest();

    ListenerId _login = 0;
    ListenerId _guest = 0;
    ListenerId _success = 0;
    ListenerId _fail = 0;
};

}  // namespace cv
