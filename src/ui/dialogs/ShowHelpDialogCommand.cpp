/*
 * Picks the help window that fits the configuration and the locale, shows it unless one is already
 * open, and passes the mode to its view. The phone branch returns early, so the locale matters
 * only for the other windows.
 */
#include "ui/dialogs/ShowHelpDialogCommand.h"

#include "app/IWindowsManager.h"
#include "base/Log.h"
#include "core/text/ILocalizer.h"
#include "model/Config.h"
#include "platform/compose/Injector.h"
#include "ui/dialogs/HelpDialogView.h"
#include "ui/dialogs/MobileHelpView.h"

namespace cv {

ShowHelpDialogCommand::ShowHelpDialogCommand(Injector& injector)
    : WindowManager(injector.Get<IWindowsManager>()), Localizer(injector.TryGet<ILocalizer>()) {}

void ShowHelpDialogCommand::Execute(HelpMode mode) {
    if (Config::Instance().IsMobile()) {
        if (WindowManager->IsOpened(GUIElements::MobileHelp)) {
            Log::Warn("Help dialog already opened");
            return;
        }
        auto view = WindowManager->Show<MobileHelpView>(GUIElements::MobileHelp, ShowMethod::ModalNoVisualization,
                                                        RenderCamera::PixelPerfect, true);
        if (!view) {
            Log::Error("Can't find Help dialog");
            return;
        }
        view->Initialize(mode);
        return;
    }
    // Both variants are checked, whatever the locale is now: if it changed while one was open,
    // checking a single id would let the second open on top.
    if (WindowManager->IsOpened(GUIElements::HelpDialog) || WindowManager->IsOpened(GUIElements::HelpDialog_de)) {
        Log::Warn("Help dialog already opened");
        return;
    }
    // Without a localizer the plain help dialog is used.
    bool dutch = Localizer && Localizer->Locale() == "Dutch";
    auto view = WindowManager->Show<HelpDialogView>(dutch ? GUIElements::HelpDialog_de : GUIElements::HelpDialog,
                                                    ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect, true);
    if (!view) {
        Log::Error("Can't find HelpDialogView for target {0}", mode);
        return;
    }
    view->Initialize(mode);
}

}  // namespace cv
