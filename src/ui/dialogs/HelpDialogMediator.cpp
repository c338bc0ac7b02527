/*
 * Ties a help window's life to the back signal, the click sound and, for one variant, the
 * tutorial. A click travels from the view's CloseSignal to the sound and then to Close; the abort
 * signal goes straight to Close. The injected members may be null, so each is tested before use.
 */
#include "ui/dialogs/HelpDialogMediator.h"

#include "core/audio/IAudioManager.h"
#include "platform/compose/Injector.h"

namespace cv {

template <class V, bool WithTutorial>
HelpWindowMediator<V, WithTutorial>::HelpWindowMediator(Injector& injector)
    : GuiMediatorOf<V>(injector),
      Abort(injector.TryGet<AbortSignal>()),
      Audio(injector.TryGet<IAudioManager>()),
      TutorialTrigger(injector.TryGet<TutorialTriggerSignal>()),
      TutorialHide(injector.TryGet<TutorialHideSignal>()) {}

template <class V, bool WithTutorial>
void HelpWindowMediator<V, WithTutorial>::OnRegister() {
    if (Abort) _abort = Abort->AddListener([this] { this->Close(); });
    _closed = this->GetView().CloseSignal.AddListener([this] {
        if (Audio) Audio->PlaySystemSound(SystemSounds::Click);
        this->Close();
    });
    if constexpr (WithTutorial)
        if (TutorialHide) TutorialHide->Dispatch(TutorialType::Tutorial4, false);
}

template <class V, bool WithTutorial>
void HelpWindowMediator<V, WithTutorial>::OnRemove() {
    if (Abort) Abort->RemoveListener(_abort);
    this->GetView().CloseSignal.RemoveListener(_closed);
    // Sent on removal rather than on a click, so the tutorial moves on whichever way the window
    // was closed.
    if constexpr (WithTutorial)
        if (TutorialTrigger) TutorialTrigger->Dispatch(TutorialType::Tutorial4);
}

// The header declares these two as extern; a further view type needs a line in both places.
template class HelpWindowMediator<HelpDialogView, true>;
template class HelpWindowMediator<MobileHelpView, false>;

}  // namespace cv
