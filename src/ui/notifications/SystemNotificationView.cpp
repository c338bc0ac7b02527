/*
 * Fills a toast from its request, shows it and takes it down again. Initialize stores the request,
 * and ShowText depends on it: it writes the text, makes the toast visible and starts the avatar
 * attempts and the close timer where they apply. The timer and the OK button both lead to Hide,
 * and CloseOnHide then raises CloseSignal once the toast is no longer visible. OnDestroy stops
 * whatever is still pending.
 */
#include "ui/notifications/SystemNotificationView.h"

#include "app/NotificationData.h"
#include "base/DummyTimer.h"
#include "base/Log.h"
#include "core/color/SeatDisplayColors.h"
#include "core/text/ILocalizer.h"
#include "core/text/ScreenText.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Sprite.h"
#include "engine/overlay/UITexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Config.h"
#include "model/players/Player.h"
#include "ui/notifications/ISeatAvatars.h"

namespace cv {

namespace {
constexpr float PlayerToastShare = 0.75f;

// Works byte by byte and changes a to z alone, so the bytes of multi-byte UTF-8 characters pass
// through intact.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Vec4 ToVec4(const Color& color) { return {color.r, color.g, color.b, color.a}; }

// Waits before the first attempt, so 10 tries fall at about 0.5, 1.0 and so on up to 5.0 seconds;
// zero tries make none. Both parameters are taken by value because the routine outlives the call
// that starts it.
Routine RetryAvatar(std::weak_ptr<Component> view, int32_t tries) {
    co_yield Wait::Seconds(SystemNotificationView::AvatarRetrySeconds);
    while (tries >= 1) {
        auto live = std::static_pointer_cast<SystemNotificationView>(view.lock());
        if (!live || live->IsDestroyed() || live->ShowAvatar()) co_return;
        // Released before the wait, since a strong reference held by the suspended routine would
        // keep the toast alive.
        live.reset();
        --tries;
        co_yield Wait::Seconds(SystemNotificationView::AvatarRetrySeconds);
    }
}
}  // namespace

bool SystemNotificationView::IsPlayerToast() const { return Data && Data->Type == NotificationType::Player; }

void SystemNotificationView::Start() { ViewBehaviour::Awake(); }

void SystemNotificationView::Initialize(std::shared_ptr<NotificationData> data) {
    Data = std::move(data);
    if (!Data) {
        Log::Error("A notification without its request");
        return;
    }
    InitIcon(Data->Type);
    if (auto button = OkButton.lock())
        _okListener = button->OnClickSignal.AddListener([this] { OkButtonClickHandler(); });
}

void SystemNotificationView::InitIcon(NotificationType type) {
    auto icon = Icon.lock();
    if (!icon) return;
    switch (type) {
        case NotificationType::Default: icon->SetSpriteName(NetrualIconName); break;
        case NotificationType::Good: icon->SetSpriteName(GoodIconName); break;
        case NotificationType::Bad: icon->SetSpriteName(BadIconName); break;
        case NotificationType::Player: break;  // the template's icon
    }
}

void SystemNotificationView::ShowText(ILocalizer* localizer) {
    if (!Data) return;
    const std::string format = localizer ? localizer->GetValue(Data->LocaleKey) : Data->LocaleKey;
    std::string text = ScreenText::FormatValues(format, Data->Parameters, Data->LocaleKey);
    Log::Debug(">>> Localized mesage: " + format);
    Log::Debug(">>> Formatted mesage: " + text);
    // Comes after formatting, so the inserted values are capitalised too: a name "Ann" shows as
    // "ANN".
    if (Config::Instance().IsMobile()) text = UpperAscii(std::move(text));
    if (auto label = Label.lock()) label->SetText(text);
    SetVisible(true);
    if (IsPlayerToast() && Data->Player && Data->Player->Seat()) {
        SetFrameColor();
        ShowDefaultAvatar();
        // Online, one attempt is made at once and its result is not used; the repeated attempts
        // start in every play mode, the first of them half a second later.
        if (Config::Instance().PlayMode() == PlayMode::Online) ShowAvatar();
        ShowAvatarRepeatable(10);
    }
    // IsCurrentPlayer counts on player toasts alone: a toast of another type closes by timer even
    // with the flag set.
    if (!(IsPlayerToast() && Data->IsCurrentPlayer)) CloseDelayed();
}

void SystemNotificationView::SetFrameColor() {
    auto background = Background.lock();
    if (!background || !Data || !Data->Player) return;
    const Vec4 color = ToVec4(SeatDisplayColors::Of(Data->Player->Color()));
    for (const auto& sprite : background->GetGameObject()->GetComponentsInChildren<Sprite>(true)) sprite->SetColor(color);
}

void SystemNotificationView::ShowDefaultAvatar() {
    auto avatar = DefaultAvatar.lock();
    if (!avatar || !Data || !Data->Player) return;
    avatar->SetColor(ToVec4(SeatDisplayColors::Of(Data->Player->Color())));
    avatar->GetGameObject()->SetActive(true);
}

void SystemNotificationView::HideDefaultAvatar() {
    if (auto avatar = DefaultAvatar.lock()) avatar->GetGameObject()->SetActive(false);
}

// The result tells RetryAvatar whether to stop, not whether a picture was found. With a panel
// present it is true even when there is no player or no texture for the colour, and the default
// picture then stays.
bool SystemNotificationView::ShowAvatar() {
    auto panel = Scene::Current().FindObjectOfType<ISeatAvatars>();
    if (!panel) return false;
    if (!Data || !Data->Player) return true;
    if (auto texture = panel->GetAvatarBySeatColor(Data->Player->Color())) {
        if (auto avatar = Avatar.lock()) {
            avatar->SetMainTexture(std::move(texture));
            avatar->GetGameObject()->SetActive(true);
        }
        HideDefaultAvatar();
    }
    return true;
}

void SystemNotificationView::ShowAvatarRepeatable(int32_t tries) {
    // Ends an earlier routine first, so a toast has at most one series of attempts running.
    _avatarRoutine.Stop();
    _avatarRoutine = StartRoutine(RetryAvatar(weak_from_this(), tries));
}

void SystemNotificationView::CloseDelayed() {
    // A second call drops the running timer and starts the full delay again.
    if (_timer) _timer->Dispose();
    _timer = DummyTimer::Create();
    std::weak_ptr<Component> weak = weak_from_this();
    _timer->AddOnComplete([weak] {
        if (auto view = weak.lock(); view && !view->IsDestroyed()) static_cast<SystemNotificationView&>(*view).Hide();
    });
    const float share = IsPlayerToast() ? PlayerToastShare : 1.0f;
    // In milliseconds: the default Duration of 4 gives 4000, or 4000 * 0.75 = 3000 for a player
    // toast.
    _timer->StartTimer(Duration * 1000.0f * share);
}

void SystemNotificationView::OkButtonClickHandler() {
    ShowHandSignal.Dispatch();
    ShowEndTurnSignal.Dispatch();
    Hide();
}

void SystemNotificationView::Hide() {
    // Unhooked before the animation, so further clicks while the toast fades out do not repeat the
    // OK requests.
    if (auto button = OkButton.lock()) button->OnClickSignal.RemoveListener(_okListener);
    _okListener = 0;
    SetVisible(false);
    if (_timer) {
        _timer->Dispose();
        _timer.reset();
    }
}

void SystemNotificationView::CloseOnHide() {
    // A toast that is visible when the animation ends is left open.
    if (!IsVisible()) CloseSignal.Dispatch();
}

void SystemNotificationView::OnDestroy() {
    // Neither the routine nor the timer may reach the toast once it is gone.
    _avatarRoutine.Stop();
    if (_timer) {
        _timer->Dispose();
        _timer.reset();
    }
    if (auto button = OkButton.lock()) button->OnClickSignal.RemoveListener(_okListener);
    BasePanelView::OnDestroy();
    // Emptied last, so listeners are still attached while the base class tears down.
    for (auto* signal : {&CloseSignal, &ShowHandSignal, &ShowEndTurnSignal}) signal->RemoveAllListeners();
}

}  // namespace cv
