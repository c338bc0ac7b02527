#include "ui/hud/TurnbasedPanelMediator.h"

#include "app/NotificationData.h"
#include "app/signals/ApplicationSignals.h"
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
      ShowEndTurnButtonSignal(SignalOf<cv::ShowEndTurnButtonSignal>(injector)),
      TurnbasedUpdateSignal(SignalOf<cv::TurnbasedUpdateSignal>(injector)),
      GameStatusChangedSignal(SignalOf<cv::GameStatusChangedSignal>(injector)),
      ShowNotificationSignal(SignalOf<cv::ShowNotificationSignal>(injector)) {}

void TurnbasedPanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    auto& view = GetView();
    // The first holder of a turn got no turn toast to bring the button up: it is there for
    // the local player whose turn it is already.
    view.ShowEndTurnButton(IsLocalPlayerMakingTurn());
    _menu = view.MenuClickedSignal.AddListener([this] { OpenMenu(); });
    _endTurn = view.EndTurnClickedSignal.AddListener([this] { EndTurn(); });
    if (ShowEndTurnButtonSignal)
        _show = ShowEndTurnButtonSignal->AddListener([this] {
            _awaitingToast = false;
            GetView().ShowEndTurnButton(true);
        });
    if (TurnbasedUpdateSignal) _turnbased = TurnbasedUpdateSignal->AddListener([this](const auto&) { Refresh(); });
    if (GameStatusChangedSignal) _status = GameStatusChangedSignal->AddListener([this](GamePartyStatus) { Refresh(); });
    if (ShowNotificationSignal)
        _toast = ShowNotificationSignal->AddListener([this](const std::shared_ptr<NotificationData>& toast) {
            // A turn handed to the local player is announced by its toast, whose OK brings
            // the button.
            if (!toast || toast->Code != Model::SystemNotificationCode::TurnPassedToPlayer || !toast->IsCurrentPlayer)
                return;
            _awaitingToast = true;
            GetView().ShowEndTurnButton(false);
        });
}

bool TurnbasedPanelMediator::IsLocalPlayerMakingTurn() const {
    const auto& control = DomainModel ? DomainModel->TurnControl() : nullptr;
    return control && control->IsPlayerMakingTurn(DomainModel->CurrentPlayer().get());
}

void TurnbasedPanelMediator::Refresh() {
    // A player seated, or a party started, while the panel stands may hold the turn already.
    if (!IsLocalPlayerMakingTurn()) GetView().ShowEndTurnButton(false);
    else if (!_awaitingToast) GetView().ShowEndTurnButton(true);
}

void TurnbasedPanelMediator::OnRemove() {
    auto& view = GetView();
    view.MenuClickedSignal.RemoveListener(_menu);
    view.EndTurnClickedSignal.RemoveListener(_endTurn);
    if (ShowEndTurnButtonSignal) ShowEndTurnButtonSignal->RemoveListener(_show);
    if (TurnbasedUpdateSignal) TurnbasedUpdateSignal->RemoveListener(_turnbased);
    if (GameStatusChangedSignal) GameStatusChangedSignal->RemoveListener(_status);
    if (ShowNotificationSignal) ShowNotificationSignal->RemoveListener(_toast);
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
    if (!control || !control->IsPlayerMakingTurn(DomainModel->CurrentPlayer().get())) return;
    // Before the turn moves on: in hot-seat play the next seat is taken at once.
    if (MenuService) MenuService->SaveLastCamera();
    control->EndTurn();
}

}  // namespace cv
