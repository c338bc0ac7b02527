#pragma once
// The turn-based panel: the menu button, whose click asks for the end-turn menu, and the
// end-turn button, hidden until the system asks for it (a turn notification's button) and
// hidden again once pressed, and in hot-seat play the delegate buttons, one per seat the turn
// may be given to, in a row left of the menu button.
#include <memory>
#include <vector>

#include "engine/overlay/Button.h"
#include "platform/compose/Signal.h"
#include "service/records/SeatColor.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class TurnbasedPanelView final : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<Button> MenuButton;
    std::weak_ptr<Button> EndTurnButton;
    Signal<> MenuClickedSignal;
    Signal<> EndTurnClickedSignal;

    // A delegate button was pressed: give the turn to that seat.
    Signal<SeatColor> DelegateClickedSignal;

    void ShowEndTurnButton(bool isShown);
    bool IsEndTurnButtonShown() const;
    // One button in each seat's colour; an empty list takes them down.
    void ShowDelegateButtons(const std::vector<SeatColor>& seats);
    const std::vector<std::shared_ptr<Button>>& DelegateButtons() const { return _delegates; }
    static constexpr float DelegateSize = 72, DelegateGap = 8;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _menu = 0, _endTurn = 0;
    std::vector<std::shared_ptr<Button>> _delegates;
};

}  // namespace cv
