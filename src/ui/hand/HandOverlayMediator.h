#pragma once
// The phone's hand button: its toggle shows and hides the hand panel, it resets (showing the
// hand) when the end-turn button appears, and it follows every change of the seat's hand and
// every refresh of the seats: it is shown only while the setup allows a hand.
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/hand/HandOverlayView.h"

namespace cv {

class IGameScene;
class ScreenManager;
class SeatHandUpdatedSignal;
class SeatsRefreshedSignal;
class SetHandVisibileSignal;
class ShowEndTurnButtonSignal;

class HandOverlayMediator final : public GuiMediatorOf<HandOverlayView> {
public:
    explicit HandOverlayMediator(Injector& injector);

    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<cv::ScreenManager> ScreenManager;
    std::shared_ptr<SetHandVisibileSignal> SetHandVisibile;
    std::shared_ptr<ShowEndTurnButtonSignal> ShowEndTurnButton;
    std::shared_ptr<SeatHandUpdatedSignal> SeatHandUpdated;
    std::shared_ptr<SeatsRefreshedSignal> SeatsRefreshed;

    void OnRegister() override;
    void OnRemove() override;
    void UpdateButtonState();

private:
    ListenerId _resolution = 0, _visibility = 0, _endTurn = 0, _hand = 0, _seats = 0;
};

}  // namespace cv
