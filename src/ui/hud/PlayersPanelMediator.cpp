/*
 * Feeds the players panel from the model and reacts to requests for it. Refresh hands the view the
 * present seats and current player, once at registration and again on each seats signal, whose own
 * payload is ignored. The shake request is passed straight to the view.
 */
#include "ui/hud/PlayersPanelMediator.h"

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/text/ILocalizer.h"
#include "engine/overlay/Pivot.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/hud/PlayerSlotView.h"
#include "ui/menus/StatusMenu.h"

namespace cv {

PlayersPanelMediator::PlayersPanelMediator(Injector& injector)
    : BasePanelMediatorOf(injector),
      DomainModel(&Model::Instance()),
      MenuService(injector.TryGet<cv::MenuService>()),
      Localizer(injector.TryGet<ILocalizer>()),
      SeatsRefreshed(SignalOf<SeatsRefreshedSignal>(injector)),
      ShakeSlots(SignalOf<ShakeSlotsSignal>(injector)) {}

void PlayersPanelMediator::OnRegister() {
    BasePanelMediatorOf::OnRegister();
    _status = GetView().StatusMenuSignal.AddListener([this] { OpenStatusMenu(); });
    if (SeatsRefreshed) _refresh = SeatsRefreshed->AddListener([this](const auto&) { Refresh(); });
    if (ShakeSlots) _shake = ShakeSlots->AddListener([this] { GetView().ShakeSlots(); });
    // Shows the seats already in the model, without waiting for the next signal.
    Refresh();
}

void PlayersPanelMediator::OnRemove() {
    GetView().StatusMenuSignal.RemoveListener(_status);
    if (SeatsRefreshed) SeatsRefreshed->RemoveListener(_refresh);
    if (ShakeSlots) ShakeSlots->RemoveListener(_shake);
    BasePanelMediatorOf::OnRemove();
}

void PlayersPanelMediator::Refresh() {
    if (!DomainModel) return;
    // The localizer is passed as a plain pointer; this mediator holds the shared reference.
    GetView().Init(DomainModel, DomainModel->Seats(), DomainModel->CurrentPlayer(), Localizer.get());
}

// Needs the local player's slot for its position: without a slot or its area no menu opens.
void PlayersPanelMediator::OpenStatusMenu() {
    auto slot = GetView().CurrentPlayerSlot();
    auto area = slot ? slot->Area.lock() : nullptr;
    if (!area) return;
    // The corner is found in the overlay's world space and converted to screen space, where the
    // menu is placed.
    const Vec2 corner =
        OverlayUiHelper::WorldToScreenSpace(OverlayUiHelper::CornerByPoint(*area, Pivot::TopRight), RenderCamera::Relative);
    StatusMenu().Build(MenuService, corner);
}

}  // namespace cv
