#pragma once
// The turn-based panel's mediator: the menu button deselects a lone selected element and asks
// for the end-turn menu just off the button's bottom-right corner (in hot-seat play, for the
// turn's holder, it also brings the players' delegate buttons); the end-turn button shows
// from the start while the local player makes its turn, when a seat taken or a party started
// gives the local player the turn it holds, and on a request (a turn toast's OK); it goes
// while the local player does not make the turn and while its turn toast waits for the OK;
// pressing it ends the local player's turn. The request for the delegate buttons shows one for
// each other seat while the local player makes the turn (a second request takes them down);
// a delegate button pressed here or on a player's slot gives the turn to its seat.
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/TurnbasedPanelView.h"

namespace cv {

class DelegateButtonPressedSignal;
class MenuService;
class ShowDelegateButtonsSignal;
class Model;
class GameStatusChangedSignal;
class ShowEndTurnButtonSignal;
class ShowNotificationSignal;
class TurnbasedUpdateSignal;

class TurnbasedPanelMediator final : public BasePanelMediatorOf<TurnbasedPanelView> {
public:
    explicit TurnbasedPanelMediator(Injector& injector);

    Model* DomainModel;
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<cv::ShowEndTurnButtonSignal> ShowEndTurnButtonSignal;
    std::shared_ptr<cv::TurnbasedUpdateSignal> TurnbasedUpdateSignal;
    std::shared_ptr<cv::GameStatusChangedSignal> GameStatusChangedSignal;
    std::shared_ptr<cv::ShowNotificationSignal> ShowNotificationSignal;
    std::shared_ptr<cv::ShowDelegateButtonsSignal> ShowDelegateButtonsSignal;
    std::shared_ptr<cv::DelegateButtonPressedSignal> DelegateButtonPressedSignal;

    void OnRegister() override;
    void OnRemove() override;

    // How far off the menu button's corner the menu opens, in screen pixels.
    static constexpr float MenuOffset = 8;

private:
    void OpenMenu();
    void EndTurn();
    bool IsLocalPlayerMakingTurn() const;
    void Refresh();
    void ToggleDelegateButtons();
    void Delegate(SeatColor color);

    ListenerId _menu = 0, _endTurn = 0, _show = 0, _turnbased = 0, _status = 0, _toast = 0;
    ListenerId _showDelegates = 0, _delegateClicked = 0, _delegated = 0;
    // The local player's turn toast is up: the button waits for its OK.
    bool _awaitingToast = false;
};

}  // namespace cv
