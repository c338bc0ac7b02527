#pragma once
// The start-up steps that hand control to the mobile shell: its start with the bridge to
// the table, its first screen, and the wait for its client-configuration reply.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IMobileAppManager;
class IMobileShell;
class Injector;

// Starts the shell: it keeps the bridge to the table, which subscribes to what it follows.
class InitMobileAppCommand : public Command {
public:
    explicit InitMobileAppCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IMobileShell> _shell;
    std::shared_ptr<IMobileAppManager> _mobileAppManager;
};

// Shows the shell's first screen; the sequence goes on without waiting for the shell's user
// update.
class ShowMobileMenuCommand : public Command {
public:
    explicit ShowMobileMenuCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IMobileShell> _shell;
};

// Holds the sequence until the shell's client-configuration reply has been applied or has
// failed: the reply sets the delivery addresses that the versions step reads.
class AwaitClientConfigCommand : public Command {
public:
    explicit AwaitClientConfigCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IMobileShell> _shell;
};

}  // namespace cv
