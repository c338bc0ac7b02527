/*
 * Logs a failed start, sets the exit code and dispatches an alert whose answers are signals built
 * here. The first signal passed is the positive answer: Exit when no retry is possible, otherwise
 * the retry, with Exit as the negative one.
 */
#include "app/dialogs/ShowStartFailedCommand.h"

#include "app/AlertDialogData.h"
#include "app/IMobileShell.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "platform/compose/Injector.h"

namespace cv {

ShowStartFailedCommand::ShowStartFailedCommand(Injector& injector)
    : _showAlert(SignalOf<ShowAlertDialogSignal>(injector)), _shell(injector.Get<IMobileShell>()) {}

void ShowStartFailedCommand::Execute(const std::string& what, bool canRetry) {
    Log::Error("The start failed: " + what);
    Runtime::Instance().SetExitCode(1);
    auto exit = std::make_shared<Signal<>>();
    exit->AddListener([] { Runtime::Instance().Quit(); });
    if (!canRetry) {
        // One button, Exit: the alert has no negative answer.
        _showAlert->Dispatch(std::make_shared<AlertDialogData>(AlertDialogs::StartFailed, exit, nullptr, std::any{what}, true));
        return;
    }
    auto retry = std::make_shared<Signal<>>();
    // The retry listener holds the shell weakly, so an alert that is still around does not keep
    // the shell alive.
    std::weak_ptr<IMobileShell> shell = _shell;
    retry->AddListener([shell] {
        // Reset before the retry starts, so that a RetryStart failing within the same call can set
        // the code to 1 again without it being overwritten.
        Runtime::Instance().SetExitCode(0);
        if (auto open = shell.lock()) open->RetryStart();
    });
    _showAlert->Dispatch(std::make_shared<AlertDialogData>(AlertDialogs::StartFailed, retry, exit, std::any{what}, true));
}

}  // namespace cv
