#pragma once
// The mediator of the notification stack: sets the stack up when registered and hands it
// every toast request from then until its removal.
#include <memory>

#include "platform/compose/Mediator.h"
#include "platform/compose/Signal.h"
#include "ui/notifications/NotificationsManagerView.h"

namespace cv {

class Injector;
class ShowNotificationSignal;

class NotificationsManagerMediator final : public MediatorOf<NotificationsManagerView> {
public:
    explicit NotificationsManagerMediator(Injector& injector);

    std::shared_ptr<IWindowsManager> WinManager;
    std::shared_ptr<ShowNotificationSignal> ShowSignal;

    void OnRegister() override;
    void OnRemove() override;
    void OnShowRequest(const std::shared_ptr<NotificationData>& request);

private:
    ListenerId _show = 0;
};

}  // namespace cv
