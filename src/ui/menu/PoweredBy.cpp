/*
 * Passes each press of the badge's button on to the application signal that the mediator places in
 * the view on registering; before that a press does nothing.
 */
#include "app/signals/SignalOf.h"
#include "engine/scene/GameObject.h"
#include "platform/compose/Injector.h"
#include "ui/menu/PoweredByMediator.h"
#include "ui/menu/PoweredByView.h"

namespace cv {

void PoweredByView::BindListeners() {
    auto button = PoweredByButton.lock();
    // A non-zero _click means the handler is attached already, so a repeated Initialize adds no
    // second one.
    if (!button || _click) return;
    _click = button->OnClickSignal.AddListener([this] { OnClick(); });
}

void PoweredByView::RemoveListeners() {
    if (auto button = PoweredByButton.lock()) button->OnClickSignal.RemoveListener(_click);
    _click = 0;
}

void PoweredByView::OnClick() {
    if (PoweredBySignal) PoweredBySignal->Dispatch();
}

void PoweredByView::OnDestroy() {
    RemoveListeners();
    BasePanelView::OnDestroy();
}

PoweredByMediator::PoweredByMediator(Injector& injector)
    : BasePanelMediatorOf(injector), _signal(SignalOf<PoweredBySignal>(injector)) {}

void PoweredByMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    GetView().PoweredBySignal = _signal;
}

}  // namespace cv
