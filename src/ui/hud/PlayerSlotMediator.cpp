/*
 * Connects one seat slot to the application's signals and the menu service. Presses arrive from
 * the view with a touch id, which decides between taking a free seat and asking for the player
 * menu. Delegation runs through shared signals: each slot decides for itself whether to show its
 * button, and a press on one is dispatched to all slots, which then hide theirs. The view must be
 * set before OnRegister, which otherwise attaches nothing.
 */
#include "ui/hud/PlayerSlotMediator.h"

#include "app/ContextMenuData.h"
#include "app/signals/SignalOf.h"
#include "engine/overlay/UICamera.h"
#include "game/services/MenuService.h"
#include "core/text/ILocalizer.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "service/records/TableRecords.h"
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
      DelegateButtonPressed(SignalOf<DelegateButtonPressedSignal>(injector)),
      Localizer(injector.TryGet<ILocalizer>()),
      TextStatusSet(SignalOf<TextStatusSetSignal>(injector)) {}

void PlayerSlotMediator::OnRegister() {
    if (!_view) return;
    _press = _view->PressSignal.AddListener([this](bool isDown, int32_t touchId) { OnPress(isDown, touchId); });
    _delegate = _view->DelegateSignal.AddListener([this] {
        if (_view->Seat() && DelegateButtonPressed) DelegateButtonPressed->Dispatch(_view->Seat()->Color());
    });
    if (ShowDelegateButtons) _showDelegate = ShowDelegateButtons->AddListener([this] { OnShowDelegateButtons(); });
    if (DelegateButtonPressed) _delegated = DelegateButtonPressed->AddListener([this](SeatColor color) { OnDelegated(color); });
    // The function holds its own reference to the localizer and not this mediator. A seat without
    // a status gives an empty string; a system status holds a localisation key, which is shown as
    // it is if there is no localizer.
    _view->StatusOf = [localizer = Localizer](const Seat& seat) {
        const auto& statuses = seat.UserTextStatus();
        const auto& status = statuses ? statuses->Current() : nullptr;
        if (!status || status->Text.empty()) return std::string();
        if (status->Type == TextStatusType::System) return localizer ? localizer->GetValue(status->Text) : status->Text;
        // Typed by a player or a setup's author: shown as typed, never as markup.
        return Label::Escape(status->Text);
    };
    // The signal reaches every slot, so the seat is compared by identity and only the slot showing
    // it redraws.
    _status = TextStatusSet->AddListener([this](const std::shared_ptr<Seat>& seat) {
        if (_view && seat && seat == _view->Seat()) _view->ShowStatus();
    });
    // Statuses set before registration were drawn empty, as the view had no StatusOf until now.
    _view->ShowStatus();
}

void PlayerSlotMediator::OnRemove() {
    if (!_view) return;
    _view->PressSignal.RemoveListener(_press);
    _view->DelegateSignal.RemoveListener(_delegate);
    if (ShowDelegateButtons) ShowDelegateButtons->RemoveListener(_showDelegate);
    if (DelegateButtonPressed) DelegateButtonPressed->RemoveListener(_delegated);
    TextStatusSet->RemoveListener(_status);
    _view->StatusOf = nullptr;
}

// True only if the turn control currently allows it and the current player is the one making the
// turn.
bool PlayerSlotMediator::IsLocalPlayerMakingTurn() const {
    const auto& control = DomainModel ? DomainModel->TurnControl() : nullptr;
    return control && control->IsAllowed() && control->IsPlayerMakingTurn(DomainModel->CurrentPlayer().get());
}

void PlayerSlotMediator::OnShowDelegateButtons() {
    const auto& seat = _view->Seat();
    const auto& player = DomainModel ? DomainModel->CurrentPlayer() : nullptr;
    // Seats are matched by colour, so the local player's own slot never offers the turn to itself.
    const bool own = seat && player && player->Seat() && player->Seat()->Color() == seat->Color();
    // A button already shown makes this false, which is how a second request hides it.
    const bool show = !_view->IsDelegateButtonShown() && seat && !own && IsLocalPlayerMakingTurn();
    _view->ShowDelegateButton(show);
}

void PlayerSlotMediator::OnDelegated(SeatColor) {
    // The turn-based panel, which every game screen has, gives the turn.
    _view->ShowDelegateButton(false);
}

void PlayerSlotMediator::OnPress(bool isDown, int32_t touchId) {
    // Releases are ignored, so one press acts once, as it goes down.
    if (!isDown || !_view) return;
    // Takes id -1 and fingers 0, 1 and up; -2 goes on to the menu below, and other ids, such as
    // -3, do nothing. A taken seat swallows the press without effect.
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
