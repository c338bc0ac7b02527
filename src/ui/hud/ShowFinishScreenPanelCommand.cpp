/*
 * Takes the finish screen from the opened windows, or shows one if there is none, and passes the
 * player id to its view either way.
 */
#include "ui/hud/ShowFinishScreenPanelCommand.h"

#include "app/IWindowsManager.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"
#include "ui/hud/FinishScreenPanelView.h"

namespace cv {

ShowFinishScreenPanelCommand::ShowFinishScreenPanelCommand(Injector& injector)
    : _windows(injector.Get<IWindowsManager>()) {}

void ShowFinishScreenPanelCommand::Execute(int32_t playerId) {
    Log::Info("ShowFinishScreenPanelCommand: Execute {0}", playerId);
    std::shared_ptr<FinishScreenPanelView> view;
    auto opened = _windows->GetOpened(GUIElements::FinishScreenPanel);
    if (!opened.empty()) {
        // The last of several opened windows is used. A window without the component gives null,
        // which ends in the error below and not in a second window.
        view = opened.back()->GetComponent<FinishScreenPanelView>();
    } else {
        view = _windows->Show<FinishScreenPanelView>(GUIElements::FinishScreenPanel, ShowMethod::Simple,
                                                     RenderCamera::PixelPerfect);
    }
    if (!view) {
        Log::Error("Can't find FinishScreenPanelView");
        return;
    }
    view->Initialize(playerId);
}

}  // namespace cv
