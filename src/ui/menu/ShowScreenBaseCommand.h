#pragma once
// The base of the commands that compose a client mode's interface over the table, and the
// opening of the in-game main menu they share: once, with the mediator of the mode (the
// setup menu's in Setup mode, the game menu's otherwise) chosen before the panel is made, and
// hidden until asked for; outside the demo mode the bug-report panel opens beside it.
//
// Every step opens a window only when none of its id is open, so a second run adds only what
// is missing. A window that cannot be made comes back empty and its steps are skipped.
// Main thread only.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class ConfirmationWrapper;
class IAnalytics;
class IInputManager;
class IWindowsManager;
class Injector;
class MediationBinder;
class Model;

class ShowScreenBaseCommand : public Command {
public:
    explicit ShowScreenBaseCommand(Injector& injector);

    std::shared_ptr<IWindowsManager> WinManager;
    cv::Model* Model;
    std::shared_ptr<cv::MediationBinder> MediationBinder;
    std::shared_ptr<ConfirmationWrapper> Confirmator;
    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<IInputManager> InputManager;

    virtual void ShowMainMenu();
};

// Opens the main menu on ShowMainMenuSignal.
class ShowMainMenuCommand : public ShowScreenBaseCommand {
public:
    using ShowScreenBaseCommand::ShowScreenBaseCommand;
    void Execute() { ShowMainMenu(); }
};

}  // namespace cv
