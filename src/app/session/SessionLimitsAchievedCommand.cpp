/*
 * Covers the table with a modal window, then opens the shell's online-tables screen and hands it a
 * callback that takes the cover away through the close signal. The window manager and the menu are
 * both optional, and each is checked just before its first use.
 */
#include "app/session/SessionLimitsAchievedCommand.h"

#include "app/GUIElements.h"
#include "app/IMenuController.h"
#include "app/IWindowsManager.h"
#include "app/WindowSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

SessionLimitsAchievedCommand::SessionLimitsAchievedCommand(Injector& injector)
    : _windowsManager(injector.TryGet<IWindowsManager>()),
      _menu(injector.TryGet<IMenuController>()),
      _closeSignal(SignalOf<GuiCloseSignal>(injector)) {}

void SessionLimitsAchievedCommand::Execute() {
    if (!_windowsManager) {
        Log::Error("No window manager: the table cannot be blocked at the session limit");
        return;
    }
    _windowsManager->Show(GUIElements::ModalSprite, ShowMethod::ModalNoVisualization, RenderCamera::Relative, true);
    if (!_menu) {
        Log::Error("No shell menu: the online tables cannot be shown at the session limit");
        return;
    }
    // Weak: the callback may outlive the window manager.
    std::weak_ptr<IWindowsManager> windows = _windowsManager;
    std::weak_ptr<GuiCloseSignal> close = _closeSignal;
    _menu->ShowOnlineGamesExternal([windows, close] {
        auto manager = windows.lock();
        auto signal = close.lock();
        if (!manager || !signal) return;
        // Each open window of this kind gets its own close signal, not just the one shown above:
        // with two open, two signals go out.
        for (const auto& window : manager->GetOpened(GUIElements::ModalSprite)) signal->Dispatch(window);
    });
}

}  // namespace cv
