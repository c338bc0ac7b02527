#include "ui/hud/PlayerSlotView.h"

#include "engine/overlay/UICamera.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

void PlayerSlotView::Awake() {
    if (auto trigger = Trigger.lock())
        _press = trigger->OnPressSignal.AddListener([this](bool isDown) { PressSignal.Dispatch(isDown, UICamera::CurrentTouchId()); });
    ViewBehaviour::Awake();
}

void PlayerSlotView::SetSeat(std::shared_ptr<cv::Seat> seat) {
    _seat = std::move(seat);
    auto player = _seat ? _seat->Player() : nullptr;
    if (auto label = NameLabel.lock()) label->SetText(player ? Label::Escape(player->DisplayName()) : std::string());
}

void PlayerSlotView::OnDestroy() {
    if (auto trigger = Trigger.lock()) trigger->OnPressSignal.RemoveListener(_press);
    PressSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
