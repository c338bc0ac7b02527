#pragma once
// Closes the start-up background: the background's mediator closes it on the signal.
#include "app/signals/ApplicationSignals.h"
#include "app/startup/DispatchSignalCommand.h"

namespace cv {

class CloseStartupBackgroundCommanand : public DispatchSignalCommand<CloseStartupBackgroundSignal> {
public:
    using DispatchSignalCommand::DispatchSignalCommand;
};

}  // namespace cv
