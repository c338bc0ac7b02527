/*
 * Dispatches the signal on which the start-up background closes; the command ends at once and
 * never touches the window itself.
 */
#include "app/startup/CloseStartupBackgroundCommanand.h"

#include "app/WindowSignals.h"
#include "app/signals/SignalOf.h"
#include "platform/compose/Injector.h"

namespace cv {

CloseStartupBackgroundCommanand::CloseStartupBackgroundCommanand(Injector& injector)
    : _closeBackground(SignalOf<CloseStartupBackgroundSignal>(injector)) {}

void CloseStartupBackgroundCommanand::Execute() { _closeBackground->Dispatch(); }

}  // namespace cv
