#pragma once
// The misc panel's mediator: the sound switch and volume go into the local settings (which
// the audio follows), the full-screen switch to the screen manager, the help and rules
// buttons to their signals, each with the click and its usage report; the close button
// quits the application. The buttons take their states from the settings and the screen at
// registration and after every change of resolution, without notifying.
#include <memory>

#include "ui/dialogs/MiscGamePanelView.h"
#include "ui/framework/BasePanelMediator.h"

namespace cv {

class IAnalytics;
class IAudioManager;
class Model;
class ShowGameRulesSignal;
class ShowHelpDialogSignal;
class TutorialTriggerSignal;

class MiscGamePanelMediator : public BasePanelMediatorOf<MiscGamePanelView> {
public:
    explicit MiscGamePanelMediator(Injector& injector);

    std::shared_ptr<ShowHelpDialogSignal> HelpDialogSignal;
    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<TutorialTriggerSignal> TutorialSignal;
    std::shared_ptr<ShowGameRulesSignal> GameRulesSignal;
    std::shared_ptr<Model> DomainModel;

    void OnRegister() override;
    void OnRemove() override;
    void OnScreenResize(const Vec2& newSize) override;

private:
    void Click();
    void OnVolumeChanged(float volume);
    void OnSoundSwitched(bool isOn);
    void OnFullscreenSwitched(bool isOn);

    std::vector<std::pair<SignalBase*, ListenerId>> _listeners;
};

}  // namespace cv
