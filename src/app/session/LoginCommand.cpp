/*
 * Sends a user name and password to the web service and installs the session token from the reply.
 * Execute retains the command, so it stays pending until Completed releases it or Failed ends it.
 * The request is kept as a member because its callbacks hold the command only weakly, and both
 * outcomes drop it. Only a failure is announced through the session service here.
 */
#include "app/session/LoginCommand.h"

#include "app/session/Credentials.h"
#include "app/session/LoginData.h"
#include "app/session/SessionService.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"
#include "platform/http/HttpWebClientFactory.h"
#include "service/web/ApiExtension.h"
#include "service/web/ICredentialStore.h"
#include "service/web/WebClientResult.h"

namespace cv {

LoginCommand::LoginCommand(Injector& injector)
    : _loginService(injector.Get<SessionService>()), _credentials(injector.TryGet<ICredentialStore>()) {}

void LoginCommand::Execute(const std::shared_ptr<LoginData>& data) {
    Retain();
    std::string user;
    std::string password;
    // Missing data or a missing key leaves an empty string, and the request still goes out. A
    // value of another type, such as a "Password" stored as const char* instead of std::string,
    // throws in Get and fails before a request exists.
    try {
        if (data) {
            user = data->Get<std::string>("Username").value_or("");
            password = data->Get<std::string>("Password").value_or("");
        }
    } catch (const std::exception& e) {
        Failed(std::make_shared<InvalidCastException>(e.what()));
        return;
    }
    // A guest's login is its credential: it is masked like one.
    Log::Debug("Logging in as '{0}'...", Credentials::Mask(user));
    _request = ApiExtension::Login(user, password);
    // Weak, since this command owns the request and the request owns the callbacks: a strong
    // pointer would keep both alive in a cycle.
    std::weak_ptr<LoginCommand> weak = std::static_pointer_cast<LoginCommand>(shared_from_this());
    _request->AddOnComplete([weak](IWebClient& client) {
        if (auto self = weak.lock()) self->Completed(client);
    });
    _request->AddOnError([weak](IWebClient& client) {
        auto self = weak.lock();
        if (!self) return;
        auto error = client.Error();
        if (!error) error = std::make_shared<InvalidOperationException>("The log-in request failed");
        // The transport's error text only: the body holds the password.
        Log::Error("Failed to login. Error: {0}", std::string(error->what()));
        self->Failed(error);
    });
    _request->Execute();
}

void LoginCommand::Completed(IWebClient& client) {
    std::shared_ptr<ApiExtension::LoginResponse> reply;
    try {
        reply = client.Result<ApiExtension::LoginResponse>();
    } catch (const std::exception&) {
        // An unreadable reply counts as an empty one.
    }
    // A reply without a token is a failure, and the token installed before it stays as it was.
    if (!reply || reply->Token.empty()) {
        Failed(std::make_shared<InvalidOperationException>("Session id is empty"));
        return;
    }
    Log::Info("Log in successfully done.");
    HttpWebClientFactory::SessionToken = reply->Token;
    // Protected storage, or memory only where there is none: nothing in the client reads it back.
    if (_credentials) _credentials->Set(Credentials::Session, reply->Token);
    // Nobody waits for the ping: the command is released whatever its outcome.
    ApiExtension::PingSession()->Execute();
    _request.reset();
    Release();
}

void LoginCommand::Failed(const std::shared_ptr<const std::exception>& error) {
    _loginService->OnLoginFail->Dispatch(error);
    _request.reset();
    Fail();
}

}  // namespace cv
