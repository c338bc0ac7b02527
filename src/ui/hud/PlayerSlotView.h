#pragma once
// One seat's slot in the players panel: the seat's player's name on the slot's picture (the
// taken or the free seat's) beside an avatar in the seat's colour, and the presses on the
// slot, which its mediator turns into the player menu (the secondary button, going down). It
// shakes on request (the seats or players shuffled) and carries the hot-seat delegate button,
// which gives the turn to its seat.
// Under the name, the seat's text status.
#include <functional>
#include <memory>
#include <string>

#include "engine/overlay/Button.h"
#include "engine/overlay/EventTrigger.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class Seat;

class PlayerSlotView final : public ViewBehaviour {
public:
    // Set in the template.
    std::weak_ptr<Widget> Area;
    std::weak_ptr<Label> NameLabel;
    std::weak_ptr<EventTrigger> Trigger;
    std::weak_ptr<Sprite> Background;
    std::weak_ptr<Sprite> Avatar;
    std::weak_ptr<Button> DelegateButton;
    std::weak_ptr<Label> StatusLabel;
    // The shown text of a seat's status (set by the mediator: it localises system statuses).
    std::function<std::string(const cv::Seat&)> StatusOf;
    std::string TakenSprite;
    std::string FreeSprite;
    // A press on the slot going down (true) or up, with the overlay's touch id of the pointer.
    Signal<bool, int32_t> PressSignal;
    // The delegate button was pressed.
    Signal<> DelegateSignal;

    void ShowDelegateButton(bool shown);
    bool IsDelegateButtonShown() const;

    // A short sideways shake, fading out; a shake under way starts again.
    void Shake();
    bool IsShaking() const { return _shakeLeft > 0; }
    static constexpr float ShakeSeconds = 0.5f;
    // The largest sideways offset, in overlay units, and the shake's swings a second.
    static constexpr float ShakeAmplitude = 8, ShakeFrequency = 18;

    const std::shared_ptr<cv::Seat>& Seat() const { return _seat; }
    // Shows the seat's player's name (empty for a free seat), the picture of a taken or a free
    // seat and the avatar in the seat's colour (faint for a free seat).
    void SetSeat(std::shared_ptr<cv::Seat> seat);
    // Shows the seat's status again.
    void ShowStatus();
    std::string ShownStatus() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<cv::Seat> _seat;
    ListenerId _press = 0, _delegate = 0;
    float _shakeLeft = 0;
    // The slot's place before its shake, where the shake ends.
    Vec3 _rest{0};
};

}  // namespace cv
