#pragma once
// One toast of the notification stack: a localized, formatted text with an icon by its kind.
// A toast about a seated player is tinted in the seat's colour and shows a tinted default
// picture until the player's avatar is found (tried every 0.5 s, at most 10 times). Most
// toasts close by themselves after `Duration` seconds (a player toast after three quarters
// of it); the toast telling the local player it is their turn stays until its OK button,
// which brings up the hand and the end-turn button. Hiding plays the appear tweens in
// reverse; the end of that animation closes the window.
//
// Judgements kept here:
//   - Values of the text are escaped (a display name shows as typed); a placeholder without
//     its value stays as it stands and is logged.
//   - A toast destroyed before its end (the scene torn down) stops its avatar routine and
//     disposes its close timer, so neither calls into it afterwards.
// Its mediator registers when the toast starts, after the stack has initialised it.
// Main thread only.
#include <memory>
#include <string>

#include "engine/runtime/Routine.h"
#include "platform/compose/Signal.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class Button;
class DummyTimer;
class ILocalizer;
class Label;
class Sprite;
class UITexture;
struct NotificationData;
enum class NotificationType : int32_t;

class SystemNotificationView : public BasePanelView {
public:
    // Set in the toast's template.
    std::weak_ptr<cv::Label> Label;
    std::weak_ptr<Sprite> Icon;
    std::weak_ptr<Sprite> Background;
    float Duration = 4;
    std::string NetrualIconName;
    std::string GoodIconName;
    std::string BadIconName;
    std::weak_ptr<Sprite> DefaultAvatar;
    std::weak_ptr<UITexture> Avatar;
    // Templates without one are allowed.
    std::weak_ptr<Button> OkButton;

    Signal<> CloseSignal;
    Signal<> ShowHandSignal;
    Signal<> ShowEndTurnSignal;
    std::shared_ptr<NotificationData> Data;

    void Initialize(std::shared_ptr<NotificationData> data);
    void ShowText(ILocalizer* localizer);
    void Hide();
    // The end of the hide animation: closes the window once the toast is hidden.
    void CloseOnHide();
    void CloseDelayed();
    // False while the scene has no camera panel to ask.
    bool ShowAvatar();
    void ShowAvatarRepeatable(int32_t tries);
    void SetFrameColor();
    void ShowDefaultAvatar();
    void HideDefaultAvatar();
    void InitIcon(NotificationType type);

    static constexpr float AvatarRetrySeconds = 0.5f;

protected:
    // Registration waits for the start, after the stack's Initialize.
    void Awake() override {}
    void Start() override;
    void OnDestroy() override;

private:
    void OkButtonClickHandler();
    bool IsPlayerToast() const;

    std::shared_ptr<DummyTimer> _timer;
    RoutineHandle _avatarRoutine;
    ListenerId _okListener = 0;
};

}  // namespace cv
