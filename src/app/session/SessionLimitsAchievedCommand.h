#pragma once
// The account has reached its limit of simultaneous sessions: the table is blocked and the
// shell's online-tables screen shown over it; closing that screen lifts the block.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GuiCloseSignal;
class IMenuController;
class IWindowsManager;
class Injector;

class SessionLimitsAchievedCommand : public Command {
public:
    explicit SessionLimitsAchievedCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IWindowsManager> _windowsManager;
    std::shared_ptr<IMenuController> _menu;
    std::shared_ptr<GuiCloseSignal> _closeSignal;
};

}  // namespace cv
