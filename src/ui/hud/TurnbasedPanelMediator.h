#pragma once
// The turn-based panel's mediator: the menu button deselects a lone selected element and asks
// for the end-turn menu just off the button's bottom-right corner; the end-turn button shows
// from the start while the local player makes its turn, when a seat taken or a party started
// gives the local player the turn it holds, and on a request (a turn toast's OK); it goes
// while the local player does not make the turn and while its turn toast waits for the OK;
// pressing it ends the local player's turn.
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/TurnbasedPanelView.h"

namespace cv {

class MenuService;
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

    void OnRegister() override;
    void OnRemove() override;

    // How far off the menu button's corner the menu opens, in screen pixels.
    static constexpr float MenuOffset = 8;

private:
    void OpenMenu();
    void EndTurn();
    bool IsLocalPlayerMakingTurn() const;
    void Refresh();

    ListenerId _menu = 0, _endTurn = 0, _show = 0, _turnbased = 0, _status = 0, _toast = 0;
    // The local player's turn toast is up: the button waits for its OK.
    bool _awaitingToast = false;
};

}  // namespace cv
