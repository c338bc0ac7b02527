/*
 * Puts up the shell's preloader screen and then the loading dialog, each only if the service for
 * it is bound. The two are independent: a missing menu does not keep the dialog from opening, and
 * a missing window manager is found only after the preloader was asked for. The dialog's template
 * is put into the store before the window manager is asked to show it.
 */
#include "app/startup/ShowLoadingDialogCommand.h"

#include <atomic>

#include "app/GUIElements.h"
#include "app/IMenuController.h"
#include "app/IWindowsManager.h"
#include "app/ShowMethod.h"
#include "app/startup/PreloaderTemplates.h"
#include "base/Log.h"
#include "core/resources/ResourceStorage.h"
#include "platform/compose/Injector.h"

namespace cv {

namespace {
// The shell's menu is missing for the whole run when it is missing once: one line says so.
void LogMissingMenuOnce() {
    static std::atomic<bool> logged{false};
    // The exchange returns the old value, so only the first call logs, whichever instance of the
    // command makes it.
    if (!logged.exchange(true)) Log::Warn("No shell menu is bound: the preloader screen is not shown.");
}
}  // namespace

ShowLoadingDialogCommand::ShowLoadingDialogCommand(Injector& injector)
    : _windowManager(injector.TryGet<IWindowsManager>()),
      _storage(injector.TryGet<ResourceStorage>()),
      _menuController(injector.TryGet<IMenuController>()) {}

void ShowLoadingDialogCommand::Execute() {
    if (_menuController) _menuController->ShowPreloader();
    else LogMissingMenuOnce();
    if (!_windowManager) {
        Log::Error("No window manager is bound: the loading dialog is not shown.");
        return;
    }
    // Checked after the preloader call, so a repeated request shows the preloader again but opens
    // no second dialog.
    if (_windowManager->IsOpened(GUIElements::DialogLoading)) return;
    const std::string name(EnumName(GUIElements::DialogLoading));
    // The enum name is the key that PreloaderTemplates::Store writes under, so a template stored
    // earlier is found here and not loaded again.
    if (_storage && !_storage->Contains(name)) PreloaderTemplates::Store(*_storage, GUIElements::DialogLoading);
    _windowManager->Show(GUIElements::DialogLoading, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect, true);
}

}  // namespace cv
