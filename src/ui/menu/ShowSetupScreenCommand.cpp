/*
 * Builds the interface of the setup and preview modes by showing the mode's own screen and then
 * calling the base's ShowMainMenu. For setup it also collects the panels, hides them, and leaves
 * it to a timer to show them again.
 */
#include "ui/menu/ShowSetupScreenCommand.h"

#include <vector>

#include "app/IWindowsManager.h"
#include "base/DummyTimer.h"
#include "core/settings/Settings.h"
#include "platform/compose/Injector.h"
#include "ui/menu/SetupScreenView.h"

namespace cv {

ShowSetupScreenCommand::ShowSetupScreenCommand(Injector& injector)
    : ShowScreenBaseCommand(injector), LocalSettings(injector.TryGet<Settings>()) {}

void ShowSetupScreenCommand::Execute() {
    auto screen = WinManager->Show<SetupScreenView>(GUIElements::SetupScreen, ShowMethod::Simple, RenderCamera::Relative, true);
    // The players panel's own initialisation comes with its view; here it is only shown and hidden.
    auto playersWindow = WinManager->Show(GUIElements::PlayersPanel, ShowMethod::Simple, RenderCamera::Relative, true);
    ShowMainMenu();

    // Weak references let the timer's callback outlive the panels: one destroyed during the delay
    // fails to lock and is skipped. A window that did not open adds nothing here.
    std::vector<std::weak_ptr<BasePanelView>> panels;
    if (playersWindow) panels.push_back(playersWindow->GetComponent<BasePanelView>());
    if (screen) {
        panels.push_back(screen->Catalog);
        panels.push_back(screen->Misc);
    }
    for (const auto& panel : panels)
        if (auto shown = panel.lock()) shown->SetVisible(false);
    // Absent settings count as a hidden interface, so no timer is started.
    if (!LocalSettings || !LocalSettings->IsInterfaceVisible()) return;
    DummyTimer::CreateAndStart(
        [panels] {
            for (const auto& panel : panels)
                if (auto shown = panel.lock()) shown->SetVisible(true);
        },
        RevealDelayMs);
}

void ShowPreviewScreenCommand::Execute() {
    WinManager->Show(GUIElements::PreviewScreen, ShowMethod::Simple, RenderCamera::Relative, true);
    ShowMainMenu();
}

}  // namespace cv
