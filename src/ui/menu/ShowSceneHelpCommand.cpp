/*
 * Turns a help request into an open overlay window: the request decides how the window opens, and
 * its kind decides which Show of the view fills it. The window has to exist before the view can
 * tell whether there is a picture, so a request with nothing to show is undone afterwards by
 * closing what was just opened.
 */
#include "ui/menu/ShowSceneHelpCommand.h"

#include "app/HelpRequests.h"
#include "app/IWindowsManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/IAnalytics.h"
#include "core/text/ILocalizer.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "platform/compose/Injector.h"
#include "ui/menu/SceneHelperView.h"

namespace cv {
namespace {

// Goes by the actual type of the request; an element request has no such flag and always counts as
// ordinary help.
bool IsTooltip(const HelpRequestBase& request) {
    if (auto* ui = dynamic_cast<const UIHelpRequest*>(&request)) return ui->AsTooltip;
    if (auto* tutorial = dynamic_cast<const TutorialRequest*>(&request)) return tutorial->AsTooltip;
    return false;
}

}  // namespace

// The window manager is fetched with Get, while the localizer and analytics come through TryGet
// and are tested before each use.
ShowSceneHelpCommand::ShowSceneHelpCommand(Injector& injector)
    : WindowManager(injector.Get<IWindowsManager>()),
      Localizer(injector.TryGet<ILocalizer>()),
      Analytics(injector.TryGet<IAnalytics>()),
      TutorialHideSignal(SignalOf<cv::TutorialHideSignal>(injector)),
      WindowClosed(SignalOf<GuiCloseSignal>(injector)) {}

void ShowSceneHelpCommand::Execute(const std::shared_ptr<HelpRequestBase>& request) {
    if (!request) return;
    // Without a localizer the default window is used.
    const bool dutch = Localizer && Localizer->Locale() == "Dutch";
    const bool tooltip = IsTooltip(*request);
    auto view = WindowManager->Show<SceneHelperView>(dutch ? GUIElements::SceneHelper_de : GUIElements::SceneHelper,
                                                     tooltip ? ShowMethod::Simple : ShowMethod::ModalNoVisualization,
                                                     RenderCamera::PixelPerfect, true);
    if (!view) {
        Log::Error("Can't find SceneHelperView");
        return;
    }
    auto window = view->GetGameObject();
    // The window may come back switched off; it is switched on before the view is asked to show
    // anything.
    if (window && !window->ActiveSelf()) window->SetActive(true);

    bool shown = false;
    // The casts below are unchecked, so a request's Kind has to match its real type.
    switch (request->Kind()) {
        case HelpRequestKind::UI: {
            auto ui = std::static_pointer_cast<UIHelpRequest>(request);
            shown = view->Show(ui);
            if (Analytics) Analytics->SendHotkeyUIHelpPressed(ui->AsTooltip);
            break;
        }
        case HelpRequestKind::Tutorial:
            shown = view->Show(std::static_pointer_cast<TutorialRequest>(request));
            break;
        case HelpRequestKind::Scene:
            // Takes the pointer's position at the moment the command runs; the request itself
            // supplies no point here.
            shown = view->Show(Input::Instance().MousePosition(), static_cast<const SceneHelpRequest&>(*request));
            if (Analytics) Analytics->SendHotkeyElementHelpPressed();
            break;
    }
    if (!shown) {
        // The view's own close refuses a tutorial window and its mediator may not be bound
        // yet, so the manager is told here: it gives back what a modal window took (the
        // keyboard lock, camera scrolling) and destroys it. A second telling is harmless.
        view->CloseSignal.Dispatch();
        // Listeners of CloseSignal may already have destroyed the window, in which case there is
        // nothing left to report.
        if (window && !window->IsDestroyed()) WindowClosed->Dispatch(window->shared_from_this());
        return;
    }
    // Reached only when something is showing; TooltipMode is read from the view after its Show,
    // not from the request.
    if (!view->TooltipMode && TutorialHideSignal) TutorialHideSignal->Dispatch(TutorialType::Tutorial3, false);
}

}  // namespace cv
