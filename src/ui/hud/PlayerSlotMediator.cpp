#include "ui/hud/PlayerSlotMediator.h"

#include "app/ContextMenuData.h"
#include "app/signals/SignalOf.h"
#include "engine/overlay/UICamera.h"
#include "game/services/MenuService.h"
#include "model/players/Seat.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/TurnControl.h"
#include "platform/compose/Injector.h"
#include "ui/menus/PlayerMenuData.h"

namespace cv {

PlayerSlotMediator::PlayerSlotMediator(Injector& injector)
    : ShowContextMenu(SignalOf<ShowContextMenuSignal>(injector)),
      DomainModel(&Model::Instance()),
      MenuService(injector.TryGet<cv::MenuService>()),
      ShowDelegateButtons(SignalOf<ShowDelegateButtonsSignal>(injector)),
      DelegateButtonPressed(SignalOf<DelegateButtonPressedSignal>(injector)) {}

void PlayerSlotMediator::OnRegister() {
    if (!_view) return;
    _press = _view->PressSignal.AddListener([this](bool isDown, int32_t touchId) { OnPress(isDown, touchId); });
    _delegate = _view->DelegateSignal.AddListener([this] {
        if (_view->Seat() && DelegateButtonPressed) DelegateButtonPressed->Dispatch(_view->Seat()->Color());
    });
    if (ShowDelegateButtons) _showDelegate = ShowDelegateButtons->AddListener([this] { OnShowDelegateButtons(); });
    if (DelegateButtonPressed) _delegated = DelegateButtonPressed->AddListener([this](SeatColor color) { OnDelegated(color); });
}

void PlayerSlotMediator::OnRemove() {
    if (!_view) return;
    _view->PressSignal.RemoveListener(_press);
    _view->DelegateSignal.RemoveListener(_delegate);
    if (ShowDelegateButtons) ShowDelegateButtons->RemoveListener(_showDelegate);
    if (DelegateButtonPressed) DelegateButtonPressed->RemoveListener(_delegated);
}

bool PlayerSlotMediator::IsLocalPlayerMakingTurn() const {
    const auto& control = DomainModel ? DomainModel->TurnControl() : nullptr;
    return control && control->IsAllowed() && control->IsPlayerMakingTurn(DomainModel->CurrentPlayer().get());
}

void PlayerSlotMediator::OnShowDelegateButtons() {
    const auto& seat = _view->Seat();
    const auto& player = DomainModel ? DomainModel->CurrentPlayer() : nullptr;
    const bool own = seat && player && player->Seat() && player->Seat()->Color() == seat->Color();
    const bool show = !_view->IsDelegateButtonShown() && seat && !own && IsLocalPlayerMakingTurn();
    _view->ShowDelegateButton(show);
}

void PlayerSlotMediator::OnDelegated(SeatColor) {
    // The turn-based panel, which every game screen has, gives the turn.
    _view->ShowDelegateButton(false);
}

void PlayerSlotMediator::OnPress(bool isDown, int32_t touchId) {
    if (!isDown || !_view) return;
    if (touchId == PrimaryButton || touchId >= 0) {
        const auto& seat = _view->Seat();
        if (seat && !seat->HasPlayer() && MenuService) MenuService->TakeSeat(seat);
        return;
    }
    if (touchId != SecondaryButton || !ShowContextMenu) return;
    ShowContextMenu->Dispatch(std::make_shared<ContextMenuData>(
        ContextMenus::PlayerMenu, UICamera::LastEventPosition(),
        PlayerMenuData(_view->Seat(), DomainModel ? DomainModel->CurrentPlayer() : nullptr)));
}

}  // namespace cv
