/*
 * Replaces the open bad-connection windows with a fresh one, using the static helper of
 * CloseBadConnectionCommand for the closing and the window manager for the showing.
 */
#include "app/dialogs/ShowBadConnectionCommand.h"

#include "app/IWindowsManager.h"
#include "app/dialogs/CloseBadConnectionCommand.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

ShowBadConnectionCommand::ShowBadConnectionCommand(Injector& injector)
    : _windows(injector.Get<IWindowsManager>()), _close(SignalOf<GuiCloseSignal>(injector)) {}

void ShowBadConnectionCommand::Execute() {
    // Closing has to come first: after Show, the new window would be among the open ones and be
    // closed as well.
    CloseBadConnectionCommand::CloseOpen(*_windows, *_close);
    if (!_windows->Show(GUIElements::MobileBadConnection, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect, true))
        Log::Error("Can't show the bad connection indicator");
}

}  // namespace cv
