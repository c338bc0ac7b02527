/*
 * Closes each opened finish screen through its mediator and makes the interface visible again.
 * Without a current player it does nothing.
 */
#include "ui/hud/MinimizeScoringScreenCommand.h"

#include "app/IWindowsManager.h"
#include "core/settings/Settings.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

MinimizeScoringScreenCommand::MinimizeScoringScreenCommand(Injector& injector)
    : _domainModel(injector.Get<Model>().get()),
      _settings(injector.TryGet<Settings>()),
      _windows(injector.TryGet<IWindowsManager>()) {}

void MinimizeScoringScreenCommand::Execute() {
    if (!_domainModel->CurrentPlayer()) return;
    // Done before the windows check, so the interface returns even when there is no windows
    // manager.
    if (_settings) _settings->SetIsInterfaceVisible(true);
    if (!_windows) return;
    for (const auto& window : _windows->GetOpened(GUIElements::FinishScreenPanel))
        if (auto* mediator = GuiMediator::Of(*window)) mediator->Close();
}

}  // namespace cv
