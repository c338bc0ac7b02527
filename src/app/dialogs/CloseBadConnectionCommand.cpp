/*
 * Dispatches the close signal for each bad-connection window the window manager reports as open,
 * and does nothing when there is none. CloseOpen is static, so a caller that holds both objects
 * can use it without creating a command.
 */
#include "app/dialogs/CloseBadConnectionCommand.h"

#include "app/IWindowsManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "platform/compose/Injector.h"

namespace cv {

CloseBadConnectionCommand::CloseBadConnectionCommand(Injector& injector)
    : _windows(injector.Get<IWindowsManager>()), _close(SignalOf<GuiCloseSignal>(injector)) {}

void CloseBadConnectionCommand::CloseOpen(IWindowsManager& windows, GuiCloseSignal& close) {
    for (const auto& window : windows.GetOpened(GUIElements::MobileBadConnection)) close.Dispatch(window);
}

void CloseBadConnectionCommand::Execute() { CloseOpen(*_windows, *_close); }

}  // namespace cv
