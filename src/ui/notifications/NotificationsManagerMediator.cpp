/*
 * Links the application's show-notification signal to the stack's view, so that from registration
 * on each dispatched request goes straight to AddNotification.
 */
#include "ui/notifications/NotificationsManagerMediator.h"

#include "app/IWindowsManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "platform/compose/Injector.h"

namespace cv {

NotificationsManagerMediator::NotificationsManagerMediator(Injector& injector)
    : WinManager(injector.TryGet<IWindowsManager>()), ShowSignal(SignalOf<ShowNotificationSignal>(injector)) {}

void NotificationsManagerMediator::OnRegister() {
    // Runs before the listener is added: AddNotification drops a request with an error while the
    // view has no window manager or grid.
    GetView().Initialize(WinManager);
    _show = ShowSignal->AddListener([this](const std::shared_ptr<NotificationData>& request) { OnShowRequest(request); });
}

void NotificationsManagerMediator::OnRemove() { ShowSignal->RemoveListener(_show); }

void NotificationsManagerMediator::OnShowRequest(const std::shared_ptr<NotificationData>& request) {
    GetView().AddNotification(request);
}

}  // namespace cv
