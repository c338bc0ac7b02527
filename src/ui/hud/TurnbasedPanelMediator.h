#pragma once
// The turn-based panel's mediator: the menu button deselects a lone selected element and asks
// for the end-turn menu just off the button's bottom-right corner; the end-turn button shows
// from the start while the local player makes its turn, and on a request (a turn toast's OK);
// pressing it ends the local player's turn.
#include <memory>

#include "ui/framework/BasePanelMediator.h"
#include "ui/hud/TurnbasedPanelView.h"

namespace cv {

class MenuService;
class Model;
class ShowEndTurnButtonSignal;

class TurnbasedPanelMediator final : public BasePanelMediatorOf<TurnbasedPanelView> {
public:
    explicit TurnbasedPanelMediator(Injector& injector);

    Model* DomainModel;
    std::shared_ptr<cv::MenuService> MenuService;
    std::shared_ptr<cv::ShowEndTurnButtonSignal> ShowEndTurnButtonSignal;

    void OnRegister() override;
    void OnRemove() override;

    // How far off the menu button's corner the menu opens, in screen pixels.
    static constexpr float MenuOffset = 8;

private:
    void OpenMenu();
    void EndTurn();

    ListenerId _menu = 0, _endTurn = 0, _show = 0;
};

}  // namespace cv
