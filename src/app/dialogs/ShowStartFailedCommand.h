#pragma once
// Shows a start that failed for good on screen, in the alert dialog: what failed, with Try
// Again (the shell opens its start table again) and Exit (the application quits), or Exit
// alone where trying again cannot help (the start-up itself stopped). Until the
// player tries again, the process's exit code is 1, so a run that quits with the failure
// standing says that it failed; the reason goes to the log as an error too.
#include <memory>
#include <string>

#include "platform/compose/Command.h"

namespace cv {

class IMobileShell;
class Injector;
class ShowAlertDialogSignal;

class ShowStartFailedCommand : public Command {
public:
    explicit ShowStartFailedCommand(Injector& injector);
    void Execute(const std::string& what, bool canRetry);

private:
    std::shared_ptr<ShowAlertDialogSignal> _showAlert;
    std::shared_ptr<IMobileShell> _shell;
};

}  // namespace cv
