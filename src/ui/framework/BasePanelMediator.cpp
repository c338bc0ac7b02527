/*
 * Connects a panel view to the screen, settings and help signals between OnRegister and OnRemove.
 * Events from outside go to the view, and the view's help requests go out through the injected
 * signals. The listener ids kept at registration are what removal uses.
 */
#include "ui/framework/BasePanelMediator.h"

#include "core/screen/ScreenManager.h"
#include "core/settings/Settings.h"
#include "platform/compose/Injector.h"

namespace cv {

// TryGet may leave any of these null, so each use is guarded and a panel works without the missing
// service.
BasePanelMediator::BasePanelMediator(Injector& injector)
    : Screens(injector.TryGet<ScreenManager>()),
      LocalSettings(injector.TryGet<Settings>()),
      ShowHelpSignal(injector.TryGet<ShowElementHelpSignal>()),
      CloseHelpSignal(injector.TryGet<CloseSceneHelpSignal>()),
      ShowGlobalHelpSignal(injector.TryGet<ShowElementsGlobalHelpSignal>()) {}

void BasePanelMediator::OnRegister() {
    // The view has to be set before registration, since it is fetched just once here. It must also
    // stay alive until OnRemove, which uses this raw pointer.
    BaseView = GetBaseView();
    if (!BaseView) return;
    if (Screens) _resize = Screens->ResolutionChanged().AddListener([this](const Vec2& size) { OnScreenResize(size); });
    if (LocalSettings)
        _visibility = LocalSettings->InterfaceVisibleSignal->AddListener([this](bool visible) { OnVisibilityChanged(visible); });
    _help = BaseView->ShowHelpSignal.AddListener(
        [this](const std::shared_ptr<Widget>& widget, UIHelp help, bool asTooltip) { OnHelpRequest(widget, help, asTooltip); });
    _closeHelp = BaseView->CloseHelpSignal.AddListener([this] {
        if (CloseHelpSignal) CloseHelpSignal->Dispatch();
    });
    if (ShowGlobalHelpSignal) _globalHelp = ShowGlobalHelpSignal->AddListener([this] { BaseView->ForceHelp(); });
}

// Mirrors the conditions of OnRegister, so a listener is removed only where one could have been
// added.
void BasePanelMediator::OnRemove() {
    if (!BaseView) return;
    if (Screens) Screens->ResolutionChanged().RemoveListener(_resize);
    if (LocalSettings) LocalSettings->InterfaceVisibleSignal->RemoveListener(_visibility);
    BaseView->ShowHelpSignal.RemoveListener(_help);
    BaseView->CloseHelpSignal.RemoveListener(_closeHelp);
    if (ShowGlobalHelpSignal) ShowGlobalHelpSignal->RemoveListener(_globalHelp);
}

void BasePanelMediator::OnHelpRequest(const std::shared_ptr<Widget>& widget, UIHelp requestHelp, bool asTooltip) {
    if (ShowHelpSignal) ShowHelpSignal->Dispatch(std::make_shared<UIHelpRequest>(widget, requestHelp, asTooltip));
}

void BasePanelMediator::OnVisibilityChanged(bool isVisible) {
    if (BaseView) BaseView->SetVisible(isVisible);
}

void BasePanelMediator::OnScreenResize(const Vec2& newSize) {
    if (BaseView) BaseView->UpdateLayout(newSize);
}

}  // namespace cv
