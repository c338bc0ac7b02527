/*
 * Handles a lost session either by reconnecting the model or by unloading it and waiting for a new
 * log-in. A waiting command is recorded in one place shared by all instances, which is how a later
 * run finds out that it has nothing to do. The session service's success signal ends the wait: the
 * listeners are removed and the command is released.
 */
#include "app/session/SessionLostCommand.h"

#include "app/GUIElements.h"
#include "app/IConfig.h"
#include "app/IWindowsManager.h"
#include "app/host/IHostApplication.h"
#include "app/session/SessionService.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"

namespace cv {

namespace {
// The record is weak, so it never keeps a finished command alive and needs no clearing when one is
// destroyed.
std::weak_ptr<Command>& WaitingCommand() {
    static std::weak_ptr<Command> waiting;
    return waiting;
}
}  // namespace

SessionLostCommand::SessionLostCommand(Injector& injector)
    : _windowManager(injector.TryGet<IWindowsManager>()),
      _loginService(injector.Get<SessionService>()),
      _clientConfig(injector.Get<IConfig>()),
      _host(injector.TryGet<IHostApplication>()),
      _domainModel(injector.Get<Model>().get()) {}

SessionLostCommand::~SessionLostCommand() { RemoveHandlers(); }

bool SessionLostCommand::Waiting() {
    auto waiting = WaitingCommand().lock();
    // Both tests are needed: a command may still exist after its release, and then it no longer
    // waits.
    return waiting && waiting->IsRetained();
}

void SessionLostCommand::Execute() {
    if (Waiting()) {
        Log::Debug("The session is already being renewed");
        return;
    }
    if (_clientConfig->Mode() == ClientMode::DemoGame && DomainModelExtensions::IsPlayerDemo(_domainModel)) {
        Log::Info("<color=#dea9ff>DemoGame RECONNECT</color>");
        _domainModel->Reconnect();
        return;
    }
    if (_host) _host->Call(IHostApplication::AuthenticateUser);
    _domainModel->Unload();
    Retain();
    // Recorded before the dialog is shown, so a loss reported from then on finds this command
    // waiting.
    WaitingCommand() = shared_from_this();
    if (_windowManager)
        _windowManager->Show(GUIElements::LoginDialog, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect, true);
    else
        Log::Error("No window manager: the log-in dialog cannot open");
    std::weak_ptr<SessionLostCommand> weak = std::static_pointer_cast<SessionLostCommand>(shared_from_this());
    // UpdateCurrentUserCommand sends this signal once the user is in the model; LoginCommand does
    // not send it when the token arrives.
    _successHandler = _loginService->OnLoginSuccess->AddListener([weak] {
        if (auto self = weak.lock()) self->LoginSucceeded();
    });
    // A failed log-in changes nothing: the dialog stays open for another try.
    _failHandler = _loginService->OnLoginFail->AddListener([](const auto&) {});
}

void SessionLostCommand::LoginSucceeded() {
    Log::Debug("Login success, starting client");
    RemoveHandlers();
    Release();
}

// Runs on success and again in the destructor. An id of 0 means no listener, so the second run
// does nothing.
void SessionLostCommand::RemoveHandlers() {
    if (_successHandler) _loginService->OnLoginSuccess->RemoveListener(_successHandler);
    if (_failHandler) _loginService->OnLoginFail->RemoveListener(_failHandler);
    _successHandler = _failHandler = 0;
}

}  // namespace cv
