#pragma once
// The application signals of the overlay's windows, with the records they carry made
// complete, and the two that the application signals do not list: the back key and the
// loading dialog's progress for the shell.
#include "app/HelpRequests.h"
#include "app/TutorialType.h"
#include "app/signals/ApplicationSignals.h"
#include "platform/compose/Signal.h"

namespace cv {

// The back key.
class AbortSignal : public Signal<> {};
// The loading dialog's overall progress, 0 to 1, for the shell's preloader (which keeps the
// largest value it was given).
class LoadingProgressSignal : public Signal<float> {};

}  // namespace cv
