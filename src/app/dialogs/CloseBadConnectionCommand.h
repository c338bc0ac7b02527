#pragma once
// Closes the bad-connection indicator: every open MobileBadConnection window goes through the
// window manager's close handling (GuiCloseSignal), which drops its record and destroys it.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GuiCloseSignal;
class IWindowsManager;
class Injector;

class CloseBadConnectionCommand : public Command {
public:
    explicit CloseBadConnectionCommand(Injector& injector);
    void Execute();

    // Closes the open indicators through `close`.
    static void CloseOpen(IWindowsManager& windows, GuiCloseSignal& close);

private:
    std::shared_ptr<IWindowsManager> _windows;
    std::shared_ptr<GuiCloseSignal> _close;
};

}  // namespace cv
