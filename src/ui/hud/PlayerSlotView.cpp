/*
 * Shows one seat in the players panel and passes its input on as signals. Awake ties the trigger
 * and the delegate button to those signals, so both must be set before it runs. SetSeat redraws
 * the whole slot, while ShowStatus redraws only the status line through the StatusOf function
 * supplied from outside. Shake starts a countdown that Update plays out frame by frame.
 */
#include "ui/hud/PlayerSlotView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/color/SeatDisplayColors.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/overlay/UICamera.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

void PlayerSlotView::Awake() {
    // The trigger reports only up or down, so the touch id is read from the overlay while the
    // event is being handled.
    if (auto trigger = Trigger.lock())
        _press = trigger->OnPressSignal.AddListener([this](bool isDown) { PressSignal.Dispatch(isDown, UICamera::CurrentTouchId()); });
    if (auto button = DelegateButton.lock()) _delegate = button->OnClickSignal.AddListener([this] { DelegateSignal.Dispatch(); });
    ViewBehaviour::Awake();
}

void PlayerSlotView::ShowDelegateButton(bool shown) {
    if (auto button = DelegateButton.lock())
        if (auto* object = button->GetGameObject()) object->SetActive(shown);
}

bool PlayerSlotView::IsDelegateButtonShown() const {
    auto button = DelegateButton.lock();
    return button && button->GetGameObject() && button->GetGameObject()->ActiveSelf();
}

void PlayerSlotView::Shake() {
    auto* object = GetGameObject();
    if (!object) return;
    // The resting place is saved only when no shake is running; saving it mid-shake would take an
    // offset position for it, and the slot would drift.
    if (!IsShaking()) _rest = object->GetTransform().LocalPosition();
    _shakeLeft = ShakeSeconds;
}

void PlayerSlotView::Update() {
    if (!IsShaking()) return;
    auto* object = GetGameObject();
    if (!object) return;
    _shakeLeft = std::max(0.0f, _shakeLeft - Runtime::Instance().DeltaTime());
    const float done = ShakeSeconds - _shakeLeft;
    // A sine whose amplitude shrinks with the time left. After 0.1 s, 0.4 of 0.5 s remain: 8 * 0.8
    // * sin(2π * 18 * 0.1) is about -6.1. At the end the offset is exactly 0, which puts the slot
    // back at its resting place.
    const float offset = _shakeLeft > 0 ? ShakeAmplitude * (_shakeLeft / ShakeSeconds) *
                                              std::sin(2 * std::numbers::pi_v<float> * ShakeFrequency * done)
                                        : 0.0f;
    object->GetTransform().SetLocalPosition(_rest + Vec3(offset, 0, 0));
}

void PlayerSlotView::SetSeat(std::shared_ptr<cv::Seat> seat) {
    _seat = std::move(seat);
    auto player = _seat ? _seat->Player() : nullptr;
    // Escaped, so that markup in a player's name is shown as typed.
    if (auto label = NameLabel.lock()) label->SetText(player ? Label::Escape(player->DisplayName()) : std::string());
    if (auto background = Background.lock()) background->SetSpriteName(player ? TakenSprite : FreeSprite);
    // Without a seat there is no colour to take, so the avatar keeps its last one.
    if (auto avatar = Avatar.lock(); avatar && _seat) {
        const Color color = SeatDisplayColors::Of(_seat->Color());
        avatar->SetColor(Vec4(color.r, color.g, color.b, player ? 1.0f : 0.35f));
    }
    ShowStatus();
}

// The line is cleared for a missing or free seat, and while StatusOf is unset.
void PlayerSlotView::ShowStatus() {
    if (auto label = StatusLabel.lock()) label->SetText(_seat && _seat->Player() && StatusOf ? StatusOf(*_seat) : std::string());
}

std::string PlayerSlotView::ShownStatus() const {
    auto label = StatusLabel.lock();
    return label ? label->Text() : std::string();
}

void PlayerSlotView::OnDestroy() {
    if (auto trigger = Trigger.lock()) trigger->OnPressSignal.RemoveListener(_press);
    if (auto button = DelegateButton.lock()) button->OnClickSignal.RemoveListener(_delegate);
    PressSignal.RemoveAllListeners();
    DelegateSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
