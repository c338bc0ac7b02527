#pragma once
// Shows the bad-connection indicator while the real-time connection is lost: the indicators
// already open are closed first, so exactly one is open afterwards (modal without the
// dimming, on the pixel-perfect root).
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GuiCloseSignal;
class IWindowsManager;
class Injector;

class ShowBadConnectionCommand : public Command {
public:
    explicit ShowBadConnectionCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IWindowsManager> _windows;
    std::shared_ptr<GuiCloseSignal> _close;
};

}  // namespace cv
