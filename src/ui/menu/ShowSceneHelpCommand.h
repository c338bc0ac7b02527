#pragma once
// Opens the help overlay for one request: control help at its control, a tutorial window,
// or the picture of a kind of element at the pointer. A tooltip opens plainly, other help
// modally; the "Dutch" locale has its own window. Help that opened, and is no tooltip, hides
// the tutorial's third step while it is open.
//
// Judgements kept here:
//   - Help with nothing to show, a tutorial window too, is closed at once through the window
//     manager, which gives back the modal keyboard lock and switches camera scrolling on
//     again; nothing else undoes them, so a tooltip (which took no lock) never takes away
//     another holder's lock.
//   - The usage report of control and element help is sent whether or not a picture showed.
// Main thread only.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IAnalytics;
class ILocalizer;
class IWindowsManager;
class Injector;
class TutorialHideSignal;
class GuiCloseSignal;
struct HelpRequestBase;

class ShowSceneHelpCommand : public Command {
public:
    explicit ShowSceneHelpCommand(Injector& injector);

    std::shared_ptr<IWindowsManager> WindowManager;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<cv::TutorialHideSignal> TutorialHideSignal;
    std::shared_ptr<GuiCloseSignal> WindowClosed;

    void Execute(const std::shared_ptr<HelpRequestBase>& request);
};

}  // namespace cv
