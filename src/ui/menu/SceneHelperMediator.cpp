/*
 * Links one help window with the application: listeners added on registering bring application
 * requests to the window and carry its button presses out as application signals. The view's
 * Request decides how the window closes: plain help goes through Close, a tutorial only through a
 * close request naming its type. A press on a tutorial's button therefore just reports, and the
 * window stays until that request arrives. Once OnRemove has set _viewGone, the handlers return
 * without touching the view.
 */
#include "ui/menu/SceneHelperMediator.h"

#include "app/signals/SignalOf.h"
#include "core/audio/IAudioManager.h"
#include "core/screen/ScreenManager.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/scene/GameObject.h"
#include "platform/compose/Injector.h"

namespace cv {

// The audio and screen managers may be absent and are tested before use; the signals are used
// without a test, so they must be there.
SceneHelperMediator::SceneHelperMediator(Injector& injector)
    : GuiMediatorOf(injector),
      CloseSceneHelpSignal(SignalOf<cv::CloseSceneHelpSignal>(injector)),
      CloseTutorialSignal(SignalOf<cv::CloseTutorialSignal>(injector)),
      SwitchTutorialSignal(SignalOf<cv::SwitchTutorialSignal>(injector)),
      SwitchTutorialCheckboxSignal(SignalOf<cv::SwitchTutorialCheckboxSignal>(injector)),
      OnCloseCurrentTutorial(SignalOf<CloseCurrentTutorialSignal>(injector)),
      OnTutorialHide(SignalOf<TutorialHideSignal>(injector)),
      TutorialTriggerSignal(SignalOf<cv::TutorialTriggerSignal>(injector)),
      AudioManager(injector.TryGet<IAudioManager>()),
      Screens(injector.TryGet<ScreenManager>()) {}

void SceneHelperMediator::OnRegister() {
    auto& view = GetView();
    // The application's close signal and the view's own close both end in Close, so they follow
    // the same rules.
    _closeHelp = CloseSceneHelpSignal->AddListener([this] { Close(); });
    _closeCurrent = OnCloseCurrentTutorial->AddListener([this](TutorialType type) { HandleCloseCurrentTutorial(type); });
    _hide = OnTutorialHide->AddListener([this](TutorialType type, bool visible) { HandleTutorialHide(type, visible); });
    if (Screens) _resolution = Screens->ResolutionChanged().AddListener([this](const Vec2& size) { HandleFullscreen(size); });
    _viewCloseTutorial = view.CloseTutorialSignal.AddListener([this](TutorialType type) { HandleTotorialClose(type); });
    _viewSwitch = view.SwitchTutorialSignal.AddListener([this](TutorialType type, bool next) { HandleTotorialSwitch(type, next); });
    _viewCheckbox = view.CheckboxSwitchSignal.AddListener([this](TutorialType type, bool ignore) { HandleCheckboxSwitch(type, ignore); });
    _viewClose = view.CloseSignal.AddListener([this] { Close(); });
    if (AudioManager) AudioManager->PlaySoundByAlias("PopupAppear", 1.0f);
}

// Some ids can be 0 by now, because closing or pressing a one-time button has already dropped
// those listeners.
void SceneHelperMediator::OnRemove() {
    auto& view = GetView();
    CloseSceneHelpSignal->RemoveListener(_closeHelp);
    OnCloseCurrentTutorial->RemoveListener(_closeCurrent);
    OnTutorialHide->RemoveListener(_hide);
    if (Screens) Screens->ResolutionChanged().RemoveListener(_resolution);
    view.CloseSignal.RemoveListener(_viewClose);
    view.CloseTutorialSignal.RemoveListener(_viewCloseTutorial);
    view.SwitchTutorialSignal.RemoveListener(_viewSwitch);
    view.CheckboxSwitchSignal.RemoveListener(_viewCheckbox);
    _viewGone = true;
}

bool SceneHelperMediator::ShowsTutorial(std::optional<TutorialType> type) const {
    // The cast gives null for a missing Request or a request of another kind, so either counts as
    // no tutorial.
    auto tutorial = std::dynamic_pointer_cast<TutorialRequest>(GetView().Request);
    return tutorial && (!type || tutorial->TutorialType == *type);
}

void SceneHelperMediator::DropCloseSubscriptions() {
    CloseSceneHelpSignal->RemoveListener(_closeHelp);
    GetView().CloseSignal.RemoveListener(_viewClose);
    _closeHelp = _viewClose = 0;
}

void SceneHelperMediator::Close() {
    // A tutorial window closes only by its own buttons or by the tutorial.
    if (_viewGone || IsClosed() || ShowsTutorial()) return;
    if (!GetView().TooltipMode) TutorialTriggerSignal->Dispatch(TutorialType::Tutorial3);
    // This window listens to the signal dispatched next. Without unsubscribing first, the dispatch
    // would call Close again from within itself.
    DropCloseSubscriptions();
    // Every other help overlay closes too.
    CloseSceneHelpSignal->Dispatch();
    GuiMediator::Close();
}

void SceneHelperMediator::HandleCloseCurrentTutorial(TutorialType type) {
    // The type must match: a request to close Tutorial2 leaves a window that shows Tutorial5 open.
    if (_viewGone || !ShowsTutorial(type)) return;
    OnCloseCurrentTutorial->RemoveListener(_closeCurrent);
    _closeCurrent = 0;
    DropCloseSubscriptions();
    // The base close is called directly, since this class's own Close returns early for a tutorial
    // window.
    GuiMediator::Close();
}

void SceneHelperMediator::HandleTutorialHide(TutorialType type, bool visible) {
    if (_viewGone || !ShowsTutorial(type)) return;
    // Hiding only makes the enclosing panel transparent. The window keeps its state and
    // subscriptions, so a later call with visible set brings it back as it was.
    if (auto* window = GetView().GetGameObject())
        if (auto panel = window->GetComponentInParent<ClipPanel>(true)) panel->SetAlpha(visible ? 1.0f : 0.0f);
}

void SceneHelperMediator::HandleTotorialClose(TutorialType type) {
    if (_viewGone) return;
    // Once: a second press of the close button sends nothing.
    GetView().CloseTutorialSignal.RemoveListener(_viewCloseTutorial);
    _viewCloseTutorial = 0;
    CloseTutorialSignal->Dispatch(type);
}

void SceneHelperMediator::HandleTotorialSwitch(TutorialType type, bool next) {
    if (_viewGone) return;
    // Dropped before the dispatch, so a quick second press can't move the tutorial on by two
    // steps.
    GetView().SwitchTutorialSignal.RemoveListener(_viewSwitch);
    _viewSwitch = 0;
    SwitchTutorialSignal->Dispatch(type, next);
}

void SceneHelperMediator::HandleCheckboxSwitch(TutorialType type, bool ignore) {
    // Unlike the two buttons, the box keeps its listener, because it may be ticked and unticked
    // repeatedly.
    if (_viewGone) return;
    if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
    SwitchTutorialCheckboxSignal->Dispatch(type, ignore);
}

void SceneHelperMediator::HandleFullscreen(const Vec2&) {
    // The size passed in isn't needed: the view reads the screen's size itself when it places a
    // tutorial again.
    if (!_viewGone) GetView().UpdateFullscreenInternal();
}

}  // namespace cv
