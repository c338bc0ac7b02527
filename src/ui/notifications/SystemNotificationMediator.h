#pragma once
// The mediator of a toast: shows its text once registered, closes the window when the toast
// asks, and passes the OK button's requests on as the application's show-hand and
// show-end-turn-button signals.
#include <memory>

#include "ui/framework/GuiMediator.h"
#include "ui/notifications/SystemNotificationView.h"

namespace cv {

class ILocalizer;
class Injector;
class ShowEndTurnButtonSignal;
class ShowHandSignal;

class SystemNotificationMediator final : public GuiMediatorOf<SystemNotificationView> {
public:
    explicit SystemNotificationMediator(Injector& injector);

    std::shared_ptr<ILocalizer> Localizer;
    std::shared_ptr<cv::ShowHandSignal> ShowHandSignal;
    std::shared_ptr<cv::ShowEndTurnButtonSignal> ShowEndTurnButtonSignal;

    void OnRegister() override;
    void OnRemove() override;
    void ShowHandSignalHandler();
    void ShowEndTurnSignalHandler();

private:
    ListenerId _close = 0, _hand = 0, _endTurn = 0;
};

}  // namespace cv
