/*
 * Wraps an action so that running it dispatches an alert request, with the action hung on the
 * positive signal which that request carries.
 */
#include "ui/framework/ConfirmationWrapper.h"

#include "app/AlertDialogData.h"
#include "app/IWindowsManager.h"
#include "platform/compose/Injector.h"

namespace cv {

ConfirmationWrapper::ConfirmationWrapper(Injector& injector)
    : WindowManager(injector.TryGet<IWindowsManager>()), ShowAlert(injector.Get<ShowAlertDialogSignal>()) {}

std::function<void()> ConfirmationWrapper::Wrap(std::function<void()> action, AlertDialogs dialogType, std::any context) const {
    // Copied so that the returned function does not capture this and may outlive the wrapper.
    auto showAlert = ShowAlert;
    return [action = std::move(action), dialogType, context = std::move(context), showAlert] {
        auto positive = std::make_shared<Signal<>>();
        positive->AddListener([action] {
            if (action) action();
        });
        if (showAlert) showAlert->Dispatch(std::make_shared<AlertDialogData>(dialogType, positive, nullptr, context, false));
    };
}

}  // namespace cv
