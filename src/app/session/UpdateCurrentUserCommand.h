#pragma once
// Reads the signed-in user from the web API (or, in a hot-seat or solo game on the phone,
// the built-in local user) into the model's current player. It holds its sequence until it
// has reported success or failure; a failure is reported and the sequence goes on.
#include <memory>
#include <optional>
#include <string>

#include "platform/compose/Command.h"

namespace cv {

class IAnalytics;
class IWebClient;
class Injector;
class Model;
class SessionService;
class ShowServicesUnavailableSignal;

class UpdateCurrentUserCommand : public Command {
public:
    explicit UpdateCurrentUserCommand(Injector& injector);
    void Execute();

    // The built-in local user of a game on one device.
    static const char* LocalUserJson;

private:
    void Apply(const std::string& displayName, const std::optional<int32_t>& userId, const std::string& avatarUri);
    void Failed(const std::shared_ptr<const std::exception>& error);

    std::shared_ptr<SessionService> _loginService;
    std::shared_ptr<ShowServicesUnavailableSignal> _showServicesUnavailable;
    std::shared_ptr<IAnalytics> _analytics;
    Model* _model;
    std::shared_ptr<IWebClient> _request;
};

}  // namespace cv
