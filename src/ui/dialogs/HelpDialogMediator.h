#pragma once
// The help windows close on a click on them (with the click sound) or on the back key
// (without it). The help dialog also hides the tutorial window of the step that points at
// the help button while it is open, and moves the tutorial past that step when it closes;
// the phone's help window leaves the tutorial alone.
#include <memory>

#include "app/WindowSignals.h"
#include "ui/dialogs/HelpDialogView.h"
#include "ui/dialogs/MobileHelpView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class IAudioManager;

template <class V, bool WithTutorial>
class HelpWindowMediator : public GuiMediatorOf<V> {
public:
    explicit HelpWindowMediator(Injector& injector);

    std::shared_ptr<AbortSignal> Abort;
    std::shared_ptr<IAudioManager> Audio;
    std::shared_ptr<TutorialTriggerSignal> TutorialTrigger;
    std::shared_ptr<TutorialHideSignal> TutorialHide;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _abort = 0;
    ListenerId _closed = 0;
};

using HelpDialogMediator = HelpWindowMediator<HelpDialogView, true>;
using MobileHelpMediator = HelpWindowMediator<MobileHelpView, false>;

extern template class HelpWindowMediator<HelpDialogView, true>;
extern template class HelpWindowMediator<MobileHelpView, false>;

}  // namespace cv
