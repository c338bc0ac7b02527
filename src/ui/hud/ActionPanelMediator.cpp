/*
 * Turns four selection signals into calls on the panel view: a show or a push hands it a newly
 * made menu builder, a hide clears it. The handlers for table elements share one remembered
 * element, which showing sets, pushing builds from, and hiding compares with and then forgets. A
 * counter's change is started and reset together with that element, so the reset has to run while
 * the handle still names the old one.
 */
#include "ui/hud/ActionPanelMediator.h"

#include "core/DomainModelExtensions.h"
#include "core/text/ILocalizer.h"
#include "game/services/MenuService.h"
#include "model/elements/Element.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/elements/SceneCounter.h"
#include "scene/elements/SceneElement.h"
#include "ui/menus/ActionPanelHandElementMenu.h"

namespace cv {

ActionPanelMediator::ActionPanelMediator(Injector& injector)
    : MenuService(injector.TryGet<cv::MenuService>()),
      Localizer(injector.TryGet<ILocalizer>()),
      GameScene(injector.TryGet<IGameScene>()),
      ShowElementActions(injector.TryGet<ShowElementActionsSignal>()),
      PushCard(injector.TryGet<PushCardSignal>()),
      ShowHandElementActions(injector.TryGet<ShowHandElementActionsSignal>()),
      HideElementActions(injector.TryGet<HideElementActionsSignal>()) {}

// A signal that is none is skipped and its id stays 0; OnRemove makes the same tests, so additions
// and removals pair up. The listeners capture this and must be gone before the mediator is.
void ActionPanelMediator::OnRegister() {
    if (ShowElementActions)
        _show = ShowElementActions->AddListener([this](const std::shared_ptr<SceneElement>& e) { OnShowElementActions(e); });
    if (PushCard)
        _push = PushCard->AddListener([this](const std::shared_ptr<SceneElement>& e, bool show) { OnPushCard(e, show); });
    if (ShowHandElementActions)
        _hand = ShowHandElementActions->AddListener(
            [this](const std::vector<std::shared_ptr<HandElementView>>& selected,
                   const std::shared_ptr<HandElementView>& hovered, int32_t total) {
                OnShowHandElementActions(selected, hovered, total);
            });
    if (HideElementActions)
        _hide = HideElementActions->AddListener([this](const std::shared_ptr<SceneElement>& e) { OnHideElementActions(e); });
}

void ActionPanelMediator::OnRemove() {
    if (ShowElementActions) ShowElementActions->RemoveListener(_show);
    if (PushCard) PushCard->RemoveListener(_push);
    if (ShowHandElementActions) ShowHandElementActions->RemoveListener(_hand);
    if (HideElementActions) HideElementActions->RemoveListener(_hide);
}

void ActionPanelMediator::OnShowElementActions(const std::shared_ptr<SceneElement>& element) {
    // Must come before the assignment: the handle still names the previous element, whose counter
    // is reset. The other way round, the old counter would keep its change.
    ResetCounterChange();
    _element = element;
    if (auto* counter = dynamic_cast<SceneCounter*>(element.get())) counter->InitDelta();
    GetView().BuildMenu(std::make_shared<ActionPanelElementMenu>(element, MenuService, Localizer, nullptr));
}

void ActionPanelMediator::OnPushCard(const std::shared_ptr<SceneElement>& element, bool show) {
    // The menu belongs to the remembered element, not to the pushed one, which is only the last
    // argument. With show false that argument is null, as in a plain show.
    GetView().BuildMenu(
        std::make_shared<ActionPanelElementMenu>(_element.Lock(), MenuService, Localizer, show ? element : nullptr));
}

void ActionPanelMediator::OnShowHandElementActions(const std::vector<std::shared_ptr<HandElementView>>& selected,
                                                   const std::shared_ptr<HandElementView>& hovered, int32_t total) {
    if (GameScene)
        for (const auto& element : DomainModelExtensions::GetSelected(GameScene->DomainModel()))
            if (!IGameScene::IsLockedBoard(element.get())) element->Deselect();
    // The table's selection is dropped by now, even if the hovered view has no scene element and
    // this handler builds no menu.
    auto target = ActionPanelHandElementMenu::SceneElementOf(GameScene.get(), hovered.get());
    if (!target) return;
    GetView().BuildMenu(std::make_shared<ActionPanelHandElementMenu>(total, hovered, selected, target, MenuService, Localizer));
}

void ActionPanelMediator::OnHideElementActions(const std::shared_ptr<SceneElement>& element) {
    // The selection controller names no element when it hides the actions of its own one.
    auto remembered = _element.Lock();
    // With A remembered, a hide for B stops here, while a hide for A or for null goes on. With
    // nothing remembered, only null gets through.
    if (element && element != remembered) return;
    ResetCounterChange();
    _element.Reset();
    GetView().HideMenu();
}

void ActionPanelMediator::ResetCounterChange() {
    // The cast gives null for an empty handle and for an element that is no counter, so both are
    // left alone.
    if (auto* counter = dynamic_cast<SceneCounter*>(_element.Get())) counter->ResetDelta();
}

}  // namespace cv
