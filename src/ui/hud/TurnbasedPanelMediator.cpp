#include "ui/hud/TurnbasedPanelMediator.h"

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "engine/overlay/Pivot.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "model/players/TurnControl.h"
#include "platform/compose/Injector.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/menus/EndTurnMenu.h"

namespace cv {

TurnbasedPanelMediator::TurnbasedPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      DomainModel(&Model::Instance()),
      MenuService(injector.TryGet<cv::MenuService>()),
      ShowEndTurnButtonSignal(SignalOf<cv::ShowEndTurnButtonSignal>(injector)) {}

void TurnbasedPanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    auto& view = GetView();
    // The first holder of a turn got no turn toast to bring the button up: it is there for
    // the local player whose turn it is already.
    const auto& control = DomainModel ? DomainModel->TurnControl() : nullptr;
    view.ShowEndTurnButton(control && control->IsPlayerMakingTurn(DomainModel->CurrentPlayer().get()));
    _menu = view.MenuClickedSignal.AddListener([this] { OpenMenu(); });
    _endTurn = view.EndTurnClickedSignal.AddListener([this] { EndTurn(); });
    if (ShowEndTurnButtonSignal) _show = ShowEndTurnButtonSignal->AddListener([this] { GetView().ShowEndTurnButton(true); });
}

void TurnbasedPanelMediator::OnRemove() {
    auto& view = GetView();
    view.MenuClickedSignal.RemoveListener(_menu);
    view.EndTurnClickedSignal.RemoveListener(_endTurn);
    if (ShowEndTurnButtonSignal) ShowEndTurnButtonSignal->RemoveListener(_show);
    BasePanelMediatorOf::OnRemove();
}

void TurnbasedPanelMediator::OpenMenu() {
    if (MenuService) MenuService->DeselectIfSingle();
    Vec2 point(0);
    if (auto button = GetView().MenuButton.lock())
        point = OverlayUiHelper::WorldToScreenSpace(OverlayUiHelper::CornerByPoint(*button, Pivot::BottomRight),
                                                    RenderCamera::Relative) +
                Vec2(MenuOffset, -MenuOffset);
    EndTurnMenu().Build(MenuService, point);
}

void TurnbasedPanelMediator::EndTurn() {
    const auto& control = DomainModel ? DomainModel->TurnControl() : nullptr;
    if (control && control->IsPlayerMakingTurn(DomainModel->CurrentPlayer().get())) control->EndTurn();
}

}  // namespace cv
