#pragma once
// The action panel's mediator: from registration to removal the selection's signals choose
// what the panel shows. An element whose actions are asked for is remembered (a counter
// starts counting its change) and the panel shows its buttons; a card pushed onto a deck adds
// that deck's stacking toggle; selected hand elements show the hand's buttons, after the
// table's selection (locked boards aside) is dropped; hiding the remembered element's actions
// hides the panel and forgets the counter's change.
#include <memory>
#include <vector>

#include "app/signals/DomainSignals.h"
#include "engine/scene/Handle.h"
#include "platform/compose/Mediator.h"
#include "ui/hud/ActionPanelView.h"

namespace cv {

class HandElementView;
class IGameScene;
class ILocalizer;
class Injector;
class MenuService;

class ActionPanelMediator final : public MediatorOf<ActionPanelView> {
public:
    explicit ActionPanelMediator(Injector& injector);

    // Each may be none: the panel then shows nothing.
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<ShowElementActionsSignal> ShowElementActions;
    std::shared_ptr<PushCardSignal> PushCard;
    std::shared_ptr<ShowHandElementActionsSignal> ShowHandElementActions;
    std::shared_ptr<HideElementActionsSignal> HideElementActions;

    void OnRegister() override;
    void OnRemove() override;

private:
    void OnShowElementActions(const std::shared_ptr<SceneElement>& element);
    void OnPushCard(const std::shared_ptr<SceneElement>& element, bool show);
    void OnShowHandElementActions(const std::vector<std::shared_ptr<HandElementView>>& selected,
                                  const std::shared_ptr<HandElementView>& hovered, int32_t total);
    void OnHideElementActions(const std::shared_ptr<SceneElement>& element);
    void ResetCounterChange();

    Handle<SceneElement> _element;
    ListenerId _show = 0, _push = 0, _hand = 0, _hide = 0;
};

}  // namespace cv
