#pragma once
// The web API no longer accepts the session. A demo player of a demo game only reconnects;
// anyone else is signed out: the host is told, the table unloaded and the log-in dialog
// opened, and the command waits until a log-in succeeds. While one such command waits, a
// further lost session (more 401 answers of the same moment) ends at once: one host call,
// one unload, one dialog.
#include <memory>

#include "platform/compose/Command.h"
#include "platform/compose/Signal.h"

namespace cv {

class IConfig;
class IHostApplication;
class IWindowsManager;
class Injector;
class Model;
class SessionService;

class SessionLostCommand : public Command {
public:
    explicit SessionLostCommand(Injector& injector);
    ~SessionLostCommand() override;
    void Execute();

    // Whether a lost-session command waits for a log-in now.
    static bool Waiting();

private:
    void LoginSucceeded();
    void RemoveHandlers();

    std::shared_ptr<IWindowsManager> _windowManager;
    std::shared_ptr<SessionService> _loginService;
    std::shared_ptr<IConfig> _clientConfig;
    std::shared_ptr<IHostApplication> _host;
    Model* _domainModel;
    ListenerId _successHandler = 0;
    ListenerId _failHandler = 0;
};

}  // namespace cv
