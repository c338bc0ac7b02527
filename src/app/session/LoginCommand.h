#pragma once
// Signs in with the given credentials and installs the session token; the current user is
// read by the next command of the sequence. A failure is reported through the session
// service and ends the sequence. Neither the password nor the request body reaches a log.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class ICredentialStore;
class IWebClient;
class Injector;
class SessionService;
struct LoginData;

class LoginCommand : public Command {
public:
    explicit LoginCommand(Injector& injector);
    void Execute(const std::shared_ptr<LoginData>& data);

private:
    void Completed(IWebClient& client);
    void Failed(const std::shared_ptr<const std::exception>& error);

    std::shared_ptr<SessionService> _loginService;
    std::shared_ptr<ICredentialStore> _credentials;
    std::shared_ptr<IWebClient> _request;
};

}  // namespace cv
