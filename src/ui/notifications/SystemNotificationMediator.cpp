/*
 * Ties one toast to the application for as long as it is registered: the toast's close request
 * ends its window, and its two button requests are repeated on the shared signals. The close
 * listener is in place before ShowText makes the toast visible and starts its timer.
 */
#include "ui/notifications/SystemNotificationMediator.h"

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/text/ILocalizer.h"
#include "platform/compose/Injector.h"

namespace cv {

SystemNotificationMediator::SystemNotificationMediator(Injector& injector)
    : GuiMediatorOf(injector),
      Localizer(injector.TryGet<ILocalizer>()),
      // The hand and the end-turn button may come later: the one instance, bound or not yet.
      ShowHandSignal(SignalOf<cv::ShowHandSignal>(injector)),
      ShowEndTurnButtonSignal(SignalOf<cv::ShowEndTurnButtonSignal>(injector)) {}

void SystemNotificationMediator::OnRegister() {
    auto& view = GetView();
    _close = view.CloseSignal.AddListener([this] { Close(); });
    // The localizer may be null; ShowText then uses the locale key itself as the text.
    view.ShowText(Localizer.get());
    _hand = view.ShowHandSignal.AddListener([this] { ShowHandSignalHandler(); });
    _endTurn = view.ShowEndTurnSignal.AddListener([this] { ShowEndTurnSignalHandler(); });
}

void SystemNotificationMediator::OnRemove() {
    auto& view = GetView();
    view.CloseSignal.RemoveListener(_close);
    view.ShowHandSignal.RemoveListener(_hand);
    view.ShowEndTurnSignal.RemoveListener(_endTurn);
}

// On an OK click this is dispatched before the end-turn request, so the hand is asked for first.
void SystemNotificationMediator::ShowHandSignalHandler() { ShowHandSignal->Dispatch(); }

void SystemNotificationMediator::ShowEndTurnSignalHandler() { ShowEndTurnButtonSignal->Dispatch(); }

}  // namespace cv
