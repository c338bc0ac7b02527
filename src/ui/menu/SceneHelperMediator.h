#pragma once
// The mediator of the help overlay: it closes element and control help (and, through the
// close signal, every other help overlay), hands the tutorial window's buttons and box to the
// tutorial, hides and shows a tutorial window on request, places it again after a change of
// resolution, and closes it when the tutorial says so. A tutorial window ignores the plain
// close. Closing help that was no tooltip tells the tutorial (Tutorial3).
//
// Judgements kept here:
//   - Every subscription to an application signal ends when the window goes, however it goes,
//     so none reaches a mediator whose view is gone.
// Main thread only.
#include <memory>
#include <optional>

#include "app/WindowSignals.h"
#include "ui/framework/GuiMediator.h"
#include "ui/menu/SceneHelperView.h"

namespace cv {

class IAudioManager;
class Injector;
class ScreenManager;

class SceneHelperMediator final : public GuiMediatorOf<SceneHelperView> {
public:
    explicit SceneHelperMediator(Injector& injector);

    std::shared_ptr<cv::CloseSceneHelpSignal> CloseSceneHelpSignal;
    std::shared_ptr<cv::CloseTutorialSignal> CloseTutorialSignal;
    std::shared_ptr<cv::SwitchTutorialSignal> SwitchTutorialSignal;
    std::shared_ptr<cv::SwitchTutorialCheckboxSignal> SwitchTutorialCheckboxSignal;
    std::shared_ptr<CloseCurrentTutorialSignal> OnCloseCurrentTutorial;
    std::shared_ptr<cv::TutorialHideSignal> OnTutorialHide;
    std::shared_ptr<cv::TutorialTriggerSignal> TutorialTriggerSignal;
    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<ScreenManager> Screens;

    void OnRegister() override;
    void OnRemove() override;
    void Close() override;
    void HandleCloseCurrentTutorial(TutorialType type);
    void HandleTutorialHide(TutorialType type, bool visible);
    void HandleTotorialClose(TutorialType type);
    void HandleTotorialSwitch(TutorialType type, bool next);
    void HandleCheckboxSwitch(TutorialType type, bool ignore);
    void HandleFullscreen(const Vec2& newSize);

private:
    // The tutorial request shown, when it is one of `type` (any type when none is given).
    bool ShowsTutorial(std::optional<TutorialType> type = std::nullopt) const;
    void DropCloseSubscriptions();

    bool _viewGone = false;
    ListenerId _closeHelp = 0, _closeCurrent = 0, _hide = 0, _resolution = 0;
    ListenerId _viewClose = 0, _viewCloseTutorial = 0, _viewSwitch = 0, _viewCheckbox = 0;
};

}  // namespace cv
