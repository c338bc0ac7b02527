#pragma once
// Signs in without the player's credentials: with the demo account in mode Demo, otherwise
// with this device's guest account (kept in the credential store, or newly registered). The
// log-in itself runs as the log-in sequence; this command waits for its outcome. In mode
// DemoGame a failed guest log-in registers a new guest once, then offers the retry dialog.
#include <memory>
#include <string>

#include "platform/compose/Command.h"
#include "platform/compose/Signal.h"

namespace cv {

class AutoLoginCommand;
class ClientStartLoginSignal;
class ConfigureClientModeSignal;
class ICredentialStore;
class IConfig;
class ILocalSettingsProvider;
class IWebClient;
class IWindowsManager;
class Injector;
class Model;
class SessionService;

class AutoLoginCommand : public Command {
public:
    explicit AutoLoginCommand(Injector& injector);
    ~AutoLoginCommand() override;
    void Execute();

    static constexpr const char* GuestDisplayName = "Demo User";

private:
    void GetCredentials(bool skipSaved);
    std::string SavedGuestLogin();
    void CredentialsFailed();
    void SignIn(const std::string& login, const std::string& password);
    void LoginSucceeded();
    void LoginFailed();
    void RemoveHandlers();
    void ShowRetryDialog();

    std::shared_ptr<ConfigureClientModeSignal> _configureModeSignal;
    std::shared_ptr<ClientStartLoginSignal> _startLogin;
    std::shared_ptr<ILocalSettingsProvider> _settingsProvider;
    std::shared_ptr<ICredentialStore> _credentials;
    std::shared_ptr<IWindowsManager> _windowManager;
    std::shared_ptr<SessionService> _loginService;
    std::shared_ptr<IConfig> _clientConfig;
    Model* _model;
    bool _retry = false;
    ListenerId _successHandler = 0;
    ListenerId _failHandler = 0;
    std::shared_ptr<IWebClient> _request;
};

}  // namespace cv
