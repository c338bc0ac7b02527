#pragma once
// Step 7 of the start-up sequence: binds the session sequence (on the phone its one step,
// the current user) once, and starts it. It does not wait: start-up goes on while the
// current-user request is out. The stored session token of the last log-in is installed
// first, so the current user is the one this device last signed in as.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class CommandBinder;
class ICredentialStore;
class InitializeSessionSignal;
class Injector;

class InitializeSessionCommand : public Command {
public:
    explicit InitializeSessionCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<InitializeSessionSignal> _initSignal;
    std::shared_ptr<CommandBinder> _commandBinder;
    std::shared_ptr<ICredentialStore> _credentials;
};

}  // namespace cv
