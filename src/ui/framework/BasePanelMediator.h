#pragma once
// The mediator of a panel: from registration to removal it relays the screen's new size to
// the panel's layout, the interface-visibility setting to the panel, the panel's help
// requests to the help overlay, and the request for every panel's help to the panel. A
// panel mediator without a view subscribes nothing and removes nothing.
#include <memory>

#include "app/WindowSignals.h"
#include "platform/compose/Mediator.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class Injector;
class ScreenManager;
class Settings;

class BasePanelMediator : public Mediator {
public:
    BasePanelView* BaseView = nullptr;
    std::shared_ptr<ScreenManager> Screens;
    std::shared_ptr<Settings> LocalSettings;
    std::shared_ptr<ShowElementHelpSignal> ShowHelpSignal;
    std::shared_ptr<CloseSceneHelpSignal> CloseHelpSignal;
    std::shared_ptr<ShowElementsGlobalHelpSignal> ShowGlobalHelpSignal;

    void OnRegister() override;
    void OnRemove() override;
    virtual void OnHelpRequest(const std::shared_ptr<Widget>& widget, UIHelp requestHelp, bool asTooltip = false);
    virtual BasePanelView* GetBaseView() = 0;
    virtual void OnVisibilityChanged(bool isVisible);
    virtual void OnScreenResize(const Vec2& newSize);

protected:
    explicit BasePanelMediator(Injector& injector);

private:
    ListenerId _resize = 0, _visibility = 0, _help = 0, _closeHelp = 0, _globalHelp = 0;
};

// The panel mediator of views of class V.
template <class V>
class BasePanelMediatorOf : public BasePanelMediator {
public:
    explicit BasePanelMediatorOf(Injector& injector) : BasePanelMediator(injector) {}
    void SetView(V& view) { _view = &view; }
    V& GetView() const { return *_view; }
    BasePanelView* GetBaseView() override { return _view; }

private:
    V* _view = nullptr;
};

}  // namespace cv
