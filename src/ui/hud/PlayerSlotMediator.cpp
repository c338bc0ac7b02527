#include "ui/hud/PlayerSlotMediator.h"

#include "app/ContextMenuData.h"
#include "app/signals/SignalOf.h"
#include "engine/overlay/UICamera.h"
#include "game/services/MenuService.h"
#include "model/players/Seat.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "ui/menus/PlayerMenuData.h"

namespace cv {

PlayerSlotMediator::PlayerSlotMediator(Injector& injector)
    : ShowContextMenu(SignalOf<ShowContextMenuSignal>(injector)),
      DomainModel(&Model::Instance()),
      MenuService(injector.TryGet<cv::MenuService>()) {}

void PlayerSlotMediator::OnRegister() {
    if (_view) _press = _view->PressSignal.AddListener([this](bool isDown, int32_t touchId) { OnPress(isDown, touchId); });
}

void PlayerSlotMediator::OnRemove() {
    if (_view) _view->PressSignal.RemoveListener(_press);
}

void PlayerSlotMediator::OnPress(bool isDown, int32_t touchId) {
    if (!isDown || !_view) return;
    if (touchId == PrimaryButton || touchId >= 0) {
        const auto& seat = _view->Seat();
        if (seat && !seat->HasPlayer() && MenuService) MenuService->TakeSeat(seat);
        return;
    }
    if (touchId != SecondaryButton || !ShowContextMenu) return;
    ShowContextMenu->Dispatch(std::make_shared<ContextMenuData>(
        ContextMenus::PlayerMenu, UICamera::LastEventPosition(),
        PlayerMenuData(_view->Seat(), DomainModel ? DomainModel->CurrentPlayer() : nullptr)));
}

}  // namespace cv
