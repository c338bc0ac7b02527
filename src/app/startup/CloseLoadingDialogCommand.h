#pragma once
// Closes the loading dialog: the dialog's mediator closes it on LoadingDialogCloseSignal.
#include "app/signals/ApplicationSignals.h"
#include "app/startup/DispatchSignalCommand.h"

namespace cv {

class CloseLoadingDialogCommand : public DispatchSignalCommand<LoadingDialogCloseSignal> {
public:
    using DispatchSignalCommand::DispatchSignalCommand;
};

}  // namespace cv
