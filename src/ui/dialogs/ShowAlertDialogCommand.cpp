/*
 * Checks the alerts already open against the request, then shows a new alert window and hands it
 * the request's signals and context.
 */
#include "ui/dialogs/ShowAlertDialogCommand.h"

#include "app/AlertDialogData.h"
#include "app/IWindowsManager.h"
#include "base/Log.h"
#include "core/text/ILocalizer.h"
#include "platform/compose/Injector.h"
#include "ui/dialogs/AlertDialogView.h"

namespace cv {

ShowAlertDialogCommand::ShowAlertDialogCommand(Injector& injector)
    : _windows(injector.Get<IWindowsManager>()), _localizer(injector.TryGet<ILocalizer>()) {}

void ShowAlertDialogCommand::Execute(const std::shared_ptr<AlertDialogData>& data) {
    if (!data) {
        Log::Error("An alert was asked for without its request");
        return;
    }
    // Collected before any is closed, so closing a window cannot disturb the walk over the open
    // ones.
    std::vector<std::shared_ptr<AlertDialogView>> open;
    for (const auto& window : _windows->GetOpened(GUIElements::MobileAlertDialog))
        if (auto view = window->GetComponent<AlertDialogView>()) open.push_back(view);
    // Comes before the exclusive step: a repeated request leaves every open alert as it is, even
    // when it is exclusive.
    for (const auto& view : open)
        if (view->AlertType == data->Target) return;
    if (data->IsExclusive)
        for (const auto& view : open) view->Close();
    auto view = _windows->Show<AlertDialogView>(GUIElements::MobileAlertDialog, ShowMethod::ModalNoVisualization,
                                                RenderCamera::PixelPerfect, true);
    if (!view) {
        Log::Error("Can't find AlertDialogView for target {0}", data->Target);
        return;
    }
    // The localizer is optional and may be null here.
    view->Initialize(data->Target, _localizer, data->PositiveSignal, data->Context, data->NegativeSignal);
}

}  // namespace cv
