#include "ui/hud/PlayerSlotView.h"

#include "core/color/SeatDisplayColors.h"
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
    if (auto background = Background.lock()) background->SetSpriteName(player ? TakenSprite : FreeSprite);
    if (auto avatar = Avatar.lock(); avatar && _seat) {
        const Color color = SeatDisplayColors::Of(_seat->Color());
        avatar->SetColor(Vec4(color.r, color.g, color.b, player ? 1.0f : 0.35f));
    }
    ShowStatus();
}

void PlayerSlotView::ShowStatus() {
    if (auto label = StatusLabel.lock()) label->SetText(_seat && _seat->Player() && StatusOf ? StatusOf(*_seat) : std::string());
}

std::string PlayerSlotView::ShownStatus() const {
    auto label = StatusLabel.lock();
    return label ? label->Text() : std::string();
}

void PlayerSlotView::OnDestroy() {
    if (auto trigger = Trigger.lock()) trigger->OnPressSignal.RemoveListener(_press);
    PressSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
