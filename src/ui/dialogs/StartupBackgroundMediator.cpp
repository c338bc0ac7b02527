#include "ui/dialogs/StartupBackgroundMediator.h"

#include "platform/compose/Injector.h"

namespace cv {

StartupBackgroundMediator::StartupBackgroundMediator(Injector& injector)
    : GuiMediatorOf(injector), CloseBackgroundSignal(injector.TryGet<CloseStartupBackgroundSignal>()) {}

void StartupBackgroundMediator::OnRegister() {
    if (CloseBackgroundSignal) _listener = CloseBackgroundSignal->AddOnce([this] { Close(); });
}

void StartupBackgroundMediator::OnRemove() {
    // The once listener is still there when the background went some other way.
    if (CloseBackgroundSignal) CloseBackgroundSignal->RemoveListener(_listener);
}

}  // namespace cv
