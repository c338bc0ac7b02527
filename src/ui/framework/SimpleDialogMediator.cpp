/*
 * Connects the dialog's close signal and the global press signal to the window's closing. A press
 * only asks the view to close; if the view agrees, its signal comes back to the close listener, so
 * both ways of closing share one path and one sound. Initialize must have set the view before
 * OnRegister, or nothing is connected.
 */
#include "ui/framework/SimpleDialogMediator.h"

#include "core/audio/IAudioManager.h"
#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "core/input/InputSignals.h"
#include "platform/compose/Injector.h"

namespace cv {

// Both services are optional: without input, outside presses don't close the dialog, and without
// audio it closes silently.
SimpleDialogMediator::SimpleDialogMediator(Injector& injector)
    : GuiMediator(injector), InputManager(injector.TryGet<IInputManager>()), Audio(injector.TryGet<IAudioManager>()) {}

void SimpleDialogMediator::OnRegister() {
    if (!DialogView) return;
    // Close first, then the click; a close that was already done plays nothing.
    _close = DialogView->CloseSignal.AddListener([this] {
        if (IsClosed()) return;
        Close();
        if (Audio) Audio->PlaySystemSound(SystemSounds::Click);
    });
    if (InputManager)
        _press = InputManager->Dispatcher().InputOnPress().AddListener([this](const InputRecieverRef&, bool isDown) {
            // Only the downward half of a press counts, and a closed dialog ignores it.
            if (isDown && !IsClosed() && DialogView) DialogView->TryClose();
        });
}

void SimpleDialogMediator::OnRemove() {
    // Both listeners capture this, so they must be gone before the mediator is.
    if (DialogView) DialogView->CloseSignal.RemoveListener(_close);
    if (InputManager) InputManager->Dispatcher().InputOnPress().RemoveListener(_press);
}

}  // namespace cv
