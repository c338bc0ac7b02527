#pragma once
// Turns an action into one that asks for confirmation first: each run of the returned action
// opens an alert of the given kind with a positive signal of its own, and the action runs
// only when the user confirms that alert.
#include <any>
#include <functional>
#include <memory>

#include "app/AlertDialogs.h"
#include "app/WindowSignals.h"

namespace cv {

class IWindowsManager;
class Injector;

class ConfirmationWrapper {
public:
    explicit ConfirmationWrapper(Injector& injector);
    ConfirmationWrapper(std::shared_ptr<IWindowsManager> windowManager, std::shared_ptr<ShowAlertDialogSignal> showAlert)
        : WindowManager(std::move(windowManager)), ShowAlert(std::move(showAlert)) {}

    // Injected; not used by the wrapping.
    std::shared_ptr<IWindowsManager> WindowManager;
    std::shared_ptr<ShowAlertDialogSignal> ShowAlert;

    std::function<void()> Wrap(std::function<void()> action, AlertDialogs dialogType, std::any context = {}) const;
};

}  // namespace cv
