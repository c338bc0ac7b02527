#pragma once
// Opens the alert dialog for a request: nothing when an alert of the same kind is open; an
// exclusive request first closes every open alert (their signals do not fire).
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class ILocalizer;
class IWindowsManager;
class Injector;
struct AlertDialogData;

class ShowAlertDialogCommand : public Command {
public:
    explicit ShowAlertDialogCommand(Injector& injector);
    void Execute(const std::shared_ptr<AlertDialogData>& data);

private:
    std::shared_ptr<IWindowsManager> _windows;
    std::shared_ptr<ILocalizer> _localizer;
};

}  // namespace cv
