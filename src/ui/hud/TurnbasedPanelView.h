#pragma once
// The turn-based panel: the menu button, whose click asks for the end-turn menu, and the
// end-turn button, hidden until the system asks for it (a turn notification's button) and
// hidden again once pressed.
#include <memory>

#include "engine/overlay/Button.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class TurnbasedPanelView final : public BasePanelView {
public:
    // Set in the template.
    std::weak_ptr<Button> MenuButton;
    std::weak_ptr<Button> EndTurnButton;
    Signal<> MenuClickedSignal;
    Signal<> EndTurnClickedSignal;

    void ShowEndTurnButton(bool isShown);
    bool IsEndTurnButtonShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId _menu = 0, _endTurn = 0;
};

}  // namespace cv
