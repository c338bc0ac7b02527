#include "app/SignalContext.h"

#include "app/StartSignal.h"

namespace cv {

void SignalContext::Launch() {
    Context::Launch();
    // A signal is injectable once a command is bound to it; without one it is made here, so
    // the dispatch still happens, with nobody listening.
    if (!Injections().HasBinding<StartSignal>()) Injections().BindSingleton<StartSignal>();
    Injections().Get<StartSignal>()->Dispatch();
}

}  // namespace cv
