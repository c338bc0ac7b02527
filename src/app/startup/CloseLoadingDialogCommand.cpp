/*
 * Dispatches the signal on which the loading dialog closes; the command itself holds the signal
 * and never touches the window.
 */
#include "app/startup/CloseLoadingDialogCommand.h"

#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "platform/compose/Injector.h"

namespace cv {

CloseLoadingDialogCommand::CloseLoadingDialogCommand(Injector& injector)
    : _loadingComplete(SignalOf<LoadingDialogCloseSignal>(injector)) {}

void CloseLoadingDialogCommand::Execute() { _loadingComplete->Dispatch(); }

}  // namespace cv
