/*
 * Signs the player in without a form, using the deployment's account in Demo mode and otherwise a
 * guest login, either saved or newly registered over the web API. Each route leads to SignIn,
 * which listens to the session service and dispatches the start-login signal. The outcome then
 * ends the command with Release, which lets the sequence go on, or Fail, which stops it. Paths
 * that open the retry dialog leave it retained.
 */
#include "app/session/AutoLoginCommand.h"

#include "app/GUIElements.h"
#include "app/IConfig.h"
#include "app/IWindowsManager.h"
#include "app/session/Credentials.h"
#include "app/session/LoginData.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "service/web/ApiExtension.h"
#include "service/web/ICredentialStore.h"
#include "service/json/Json.h"
#include "service/json/JsonRecord.h"
#include "service/web/WebClientResult.h"

namespace cv {

namespace {
// Only the login is read from the reply; the password is derived from it by
// Credentials::GuestPassword.
struct CreateDemoLoginResponse {
    std::string Login;
    CV_JSON_MEMBERS();
};
CV_JSON_RECORD(CreateDemoLoginResponse, Login)
}  // namespace

// Services fetched with TryGet may be null, and the code copes: without a credential store each
// run registers a new guest, and without a window manager the retry dialog is only logged.
AutoLoginCommand::AutoLoginCommand(Injector& injector)
    : _configureModeSignal(SignalOf<ConfigureClientModeSignal>(injector)),
      _startLogin(SignalOf<ClientStartLoginSignal>(injector)),
      _settingsProvider(injector.TryGet<ILocalSettingsProvider>()),
      _credentials(injector.TryGet<ICredentialStore>()),
      _windowManager(injector.TryGet<IWindowsManager>()),
      _loginService(injector.Get<SessionService>()),
      _clientConfig(injector.Get<IConfig>()),
      _model(injector.Get<Model>().get()) {}

AutoLoginCommand::~AutoLoginCommand() { RemoveHandlers(); }

void AutoLoginCommand::Execute() {
    const auto& player = _model->CurrentPlayer();
    // A player with an id of 1 or more is already signed in. Returning before Retain leaves the
    // command nothing to wait for.
    if (player && player->Id() >= 1) return;
    Retain();
    if (_clientConfig->Mode() == ClientMode::Demo) {
        const auto& deployment = _clientConfig->Deployment();
        SignIn(deployment.DemoLogin, deployment.DemoPassword);
        return;
    }
    // Gives each execution its own single retry in DemoGame mode.
    _retry = false;
    GetCredentials(false);
}

std::string AutoLoginCommand::SavedGuestLogin() {
    if (!_credentials) return {};
    auto saved = _credentials->Get(Credentials::DemoAccount);
    // A login kept by an older client in the ordinary preferences moves to the protected store.
    if (!saved && _settingsProvider) {
        const std::string old = _settingsProvider->GetString(Credentials::DemoAccount);
        // The old copy is cleared only after the store has accepted the login, so a failed write
        // does not lose it. In that case the result is empty and the caller registers a new guest.
        if (!old.empty() && _credentials->Set(Credentials::DemoAccount, old)) {
            _settingsProvider->SetString(Credentials::DemoAccount, "");
            saved = old;
        }
    }
    return saved.value_or("");
}

void AutoLoginCommand::GetCredentials(bool skipSaved) {
    if (!skipSaved) {
        const std::string saved = SavedGuestLogin();
        // A saved login of four characters or fewer counts as none: "abcd" leads to a new
        // registration, "abcde" is used.
        if (saved.size() > 4) {
            SignIn(saved, Credentials::GuestPassword(saved));
            return;
        }
    }
    _request = ApiExtension::CreateDemoLogin(GuestDisplayName);
    std::weak_ptr<AutoLoginCommand> weak = std::static_pointer_cast<AutoLoginCommand>(shared_from_this());
    _request->AddOnComplete([weak](IWebClient& client) {
        auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<CreateDemoLoginResponse> reply;
        try {
            // An unreadable reply throws; it is logged, leaves reply null and is then handled like
            // an empty login.
            reply = client.Result<CreateDemoLoginResponse>();
        } catch (const std::exception& e) {
            Log::Error("The guest registration's reply is unreadable", e);
        }
        self->_request.reset();
        if (!reply || reply->Login.empty()) {
            self->CredentialsFailed();
            return;
        }
        Log::Debug("Create demo or guest login success, login: " + Credentials::Mask(reply->Login));
        // Stored before the sign-in, so the next start finds it through SavedGuestLogin. After a
        // retry it replaces the login that was refused.
        if (self->_credentials) self->_credentials->Set(Credentials::DemoAccount, reply->Login);
        self->SignIn(reply->Login, Credentials::GuestPassword(reply->Login));
    });
    _request->AddOnError([weak](IWebClient& client) {
        auto self = weak.lock();
        if (!self) return;
        Log::Error("The guest registration failed", client.Error());
        self->_request.reset();
        self->CredentialsFailed();
    });
    _request->Execute();
}

void AutoLoginCommand::CredentialsFailed() {
    switch (_clientConfig->Mode()) {
        case ClientMode::Game:
            // SignIn has not run on this path, so the command's own failure handler is not
            // attached and only other listeners hear this.
            _loginService->OnLoginFail->Dispatch(
                std::make_shared<InvalidOperationException>("Failed to request demo/guest login credentials."));
            Fail();
            break;
        case ClientMode::DemoGame: ShowRetryDialog(); break;
        default: break;  // nothing more happens: the command stays
    }
}

void AutoLoginCommand::SignIn(const std::string& login, const std::string& password) {
    Log::Info("Logging in with demo account: " + Credentials::Mask(login));
    // Drops handlers of an earlier attempt, so a retry does not react twice. The new ones are
    // added before the dispatch because the login may answer within it.
    RemoveHandlers();
    std::weak_ptr<AutoLoginCommand> weak = std::static_pointer_cast<AutoLoginCommand>(shared_from_this());
    _successHandler = _loginService->OnLoginSuccess->AddListener([weak] {
        if (auto self = weak.lock()) self->LoginSucceeded();
    });
    _failHandler = _loginService->OnLoginFail->AddListener([weak](const auto&) {
        if (auto self = weak.lock()) self->LoginFailed();
    });
    _startLogin->Dispatch(LoginData::Of(login, password));
}

void AutoLoginCommand::LoginSucceeded() {
    RemoveHandlers();
    if (_clientConfig->Mode() == ClientMode::DemoGame) {
        Log::Debug("Auto login successed, starting client");
        const auto& player = _model->CurrentPlayer();
        // A DemoGame login that leaves no player with a positive id skips the mode configuration
        // and is released below like the other modes.
        if (player && player->Id() > 0) {
            Log::Info("Current user: {0} (Id: {1})", player->DisplayName(), player->Id());
            _configureModeSignal->Dispatch();
            // The client mode is configured now: nothing of this sequence is left to run.
            Fail();
            return;
        }
    }
    Release();
}

void AutoLoginCommand::LoginFailed() {
    RemoveHandlers();
    Log::Debug("Auto login failed");
    // Outside DemoGame a failed login does not stop the sequence; it continues without a signed-in
    // player.
    if (_clientConfig->Mode() != ClientMode::DemoGame) {
        Release();
        return;
    }
    Log::Debug("Unable to login with demo credentials");
    // For example, a saved login is refused, the flag is set and a new guest is registered; if
    // that one is refused too, the dialog opens. The flag is set before the call so that a second
    // failure cannot start a third attempt.
    if (!_retry) {
        _retry = true;
        GetCredentials(true);
    } else {
        ShowRetryDialog();
    }
}

// An id of 0 means no listener. Resetting both ids makes repeated calls harmless, as when the
// destructor runs after a finished login.
void AutoLoginCommand::RemoveHandlers() {
    if (_successHandler) _loginService->OnLoginSuccess->RemoveListener(_successHandler);
    if (_failHandler) _loginService->OnLoginFail->RemoveListener(_failHandler);
    _successHandler = _failHandler = 0;
}

// Neither branch releases or fails the command, so the sequence stays held while the dialog is
// open, and also when it cannot open.
void AutoLoginCommand::ShowRetryDialog() {
    if (!_windowManager) {
        Log::Error("No window manager: the demo-game retry dialog cannot open");
        return;
    }
    _windowManager->Show(GUIElements::DemoGameRetryDialog, ShowMethod::ModalNoVisualization, RenderCamera::Relative);
}

}  // namespace cv
