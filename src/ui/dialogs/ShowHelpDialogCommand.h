#pragma once
// Opens the help window once: the phone's help window on the mobile configuration,
// otherwise the help dialog (its "de" variant for the "Dutch" locale); while one is open a
// second request logs a warning and opens nothing.
#include <memory>

#include "app/signals/ApplicationSignals.h"
#include "platform/compose/Command.h"

namespace cv {

class ILocalizer;
class IWindowsManager;
class Injector;

class ShowHelpDialogCommand : public Command {
public:
    explicit ShowHelpDialogCommand(Injector& injector);

    std::shared_ptr<IWindowsManager> WindowManager;
    std::shared_ptr<ILocalizer> Localizer;

    void Execute(HelpMode mode);
};

}  // namespace cv
