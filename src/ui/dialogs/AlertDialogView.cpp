/*
 * Turns an alert type into a dialog with its buttons and texts. A button's click raises the
 * positive or negative signal, and the listeners that Initialize put there pass it on to the
 * requester and then to the mediator. Initialize stores the localizer, the data and the mode
 * before it calls SetMessage, which reads all three. Widgets are held weakly, and a missing one is
 * skipped.
 */
#include "ui/dialogs/AlertDialogView.h"

#include "base/Log.h"
#include "core/text/ILocalizer.h"
#include "core/text/ScreenText.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/UIBetterTable.h"

namespace cv {

namespace {
void SetText(const std::weak_ptr<Label>& label, std::string text) {
    if (auto l = label.lock()) l->SetText(std::move(text));
}
void SetShown(const std::weak_ptr<Button>& button, bool shown) {
    if (auto b = button.lock()) b->GetGameObject()->SetActive(shown);
}
void LayOutAgain(const std::weak_ptr<UIBetterTable>& grid) {
    if (auto table = grid.lock()) table->SetRepositionNow(true);
}
}  // namespace

// Without a localizer the key itself becomes the text.
std::string AlertDialogView::Localized(const std::string& key) const { return Localizer ? Localizer->GetValue(key) : key; }

// Meant for one call per view: listeners are only added here and in SetMode, and they stay until
// OnDestroy, so after a second call one click would run the actions several times.
void AlertDialogView::Initialize(AlertDialogs dialogType, std::shared_ptr<ILocalizer> localizer,
                                 std::shared_ptr<Signal<>> positiveAction, std::any data,
                                 std::shared_ptr<Signal<>> negativeAction) {
    AlertType = dialogType;
    Data = std::move(data);
    Localizer = std::move(localizer);
    // The requester's signal is captured by shared pointer and so lives as long as this listener.
    // With no positive action the button still plays its click and closes the alert.
    PositiveClickSignal.AddListener([positiveAction] {
        if (positiveAction) positiveAction->Dispatch();
    });
    if (negativeAction) NegativeClickSignal.AddListener([negativeAction] { negativeAction->Dispatch(); });
    // After the requester's listeners: its signal fires first, then the click, then the close.
    auto itemClick = [this] {
        PlayClickSignal.Dispatch();
        CloseSignal.Dispatch();
    };
    PositiveClickSignal.AddListener(itemClick);
    NegativeClickSignal.AddListener(itemClick);

    const auto kind = static_cast<int32_t>(dialogType);
    // For a type outside 1 to 13 SetMode is not called: the buttons stay as the template has them
    // and get no click listeners here.
    if (kind >= 1 && kind <= 13) {
        // StartFailed depends on the caller: with a negative action it gets two buttons, without
        // one a single button. ClientReconnectFailed is not in this list and so gets two.
        const bool ok = dialogType == AlertDialogs::ClientReconnecting || dialogType == AlertDialogs::ClientApiReconnectFailed ||
                        dialogType == AlertDialogs::SessionLimitsAchieved ||
                        (dialogType == AlertDialogs::StartFailed && !negativeAction);
        SetMode(ok ? Mode::Ok : Mode::YesNo);
        if (auto stub = ProgressStub.lock()) stub->SetActive(dialogType == AlertDialogs::ClientReconnecting);
    }
    SetMessage(dialogType);
    // Comes last, once the buttons are shown or hidden and their texts are set.
    LayOutAgain(ButtonsGrid);
}

void AlertDialogView::SetMode(Mode showMode) {
    CurrentMode = showMode;
    auto yes = YesBtn.lock();
    auto no = NoBtn.lock();
    switch (showMode) {
        case Mode::YesNo:
            SetShown(YesBtn, true);
            SetShown(NoBtn, true);
            if (yes) yes->OnClickSignal.AddListener([this] { PositiveClickSignal.Dispatch(); });
            if (no) no->OnClickSignal.AddListener([this] { NegativeClickSignal.Dispatch(); });
            break;
        // The single button is the Yes button, so pressing it raises PositiveClickSignal whatever
        // its text says.
        case Mode::Ok:
            SetShown(YesBtn, true);
            if (yes) yes->OnClickSignal.AddListener([this] { PositiveClickSignal.Dispatch(); });
            SetShown(NoBtn, false);
            break;
    }
    LayOutAgain(MessageGrid);
}

void AlertDialogView::SetMessage(AlertDialogs msgMode) {
    // Default captions; the cases below that need other words overwrite them.
    SetText(NoText, Localized("button_title_no"));
    SetText(YesText, Localized("button_title_yes"));
    switch (msgMode) {
        case AlertDialogs::HostTransfer: SetText(MessageLabel, Localized("confirmation_trasfer_host")); break;
        case AlertDialogs::LeaveGame: SetText(MessageLabel, Localized("confirmation_goto_lobby")); break;
        case AlertDialogs::FinishGame: SetText(MessageLabel, Localized("confirmation_finish_game")); break;
        case AlertDialogs::LeaveSetup: SetText(MessageLabel, Localized("confirmation_abandon_setup")); break;
        case AlertDialogs::ResetGame: SetText(MessageLabel, Localized("confirmation_reset_game")); break;
        case AlertDialogs::AbandonGame: SetText(MessageLabel, Localized("confirmation_abandon_game")); break;
        case AlertDialogs::RemoveNElements: {
            const auto format = Localized("alert_dialog_remove_n_elements");
            // The pointer form of any_cast gives null on another type instead of throwing, and the
            // type must match exactly: an int32_t of 3 fills the format, while a size_t of 3 takes
            // the error branch and shows the format unfilled.
            if (const auto* count = std::any_cast<int32_t>(&Data)) {
                SetText(MessageLabel, ScreenText::Format(format, {FormatArg(*count)}, "alert_dialog_remove_n_elements"));
            } else {
                Log::Error("The alert {0} needs a number of elements", msgMode);
                SetText(MessageLabel, format);
            }
            break;
        }
        case AlertDialogs::KickPlayer: {
            // Another player chose this name: it is shown as typed, never as mark-up.
            std::string name;
            // A string literal stored in std::any is held as const char*, not as std::string,
            // hence the second attempt. A null pointer or data of another type leaves the name
            // empty.
            if (const auto* text = std::any_cast<std::string>(&Data)) name = *text;
            else if (const auto* chars = std::any_cast<const char*>(&Data)) name = *chars ? *chars : "";
            SetText(MessageLabel, ScreenText::Format(Localized("confirmation_kick_player"), {FormatArg(name)},
                                                     "confirmation_kick_player"));
            break;
        }
        case AlertDialogs::ClientReconnecting:
            SetText(MessageLabel, Localized("notification_disconnect"));
            SetText(YesText, Localized("notification_disconnect_accept"));
            break;
        case AlertDialogs::SessionLimitsAchieved:
            SetText(MessageLabel, Localized("notification_error_session_limits_achieved"));
            SetText(YesText, Localized("notification_error_session_limits_achieved_go_manage"));
            break;
        // Both types share these texts, but ClientApiReconnectFailed runs in Ok mode, where the No
        // button is hidden and only "Try Again" is seen.
        case AlertDialogs::ClientReconnectFailed:
        case AlertDialogs::ClientApiReconnectFailed:
            SetText(MessageLabel, ReconnectFailedText);
            SetText(NoText, "Exit");
            SetText(YesText, "Try Again");
            break;
        case AlertDialogs::StartFailed: {
            // The reason may carry an address or a service's words: shown as typed.
            std::string what;
            if (const auto* text = std::any_cast<std::string>(&Data)) what = *text;
            // The reason goes in as an argument rather than as the format, so braces inside it are
            // not read as placeholders. Data that is not a std::string gives an empty message.
            SetText(MessageLabel, ScreenText::Format("{0}", {FormatArg(what)}, "start_failed"));
            // Seen only with two buttons. In Ok mode "Exit" stands on the Yes button instead and
            // raises the positive signal.
            SetText(NoText, "Exit");
            // Without a way to try again its one button is Exit.
            SetText(YesText, CurrentMode == Mode::Ok ? "Exit" : "Try Again");
            break;
        }
        default: break;  // the template's message stays
    }
}

void AlertDialogView::OnDestroy() {
    ViewBehaviour::OnDestroy();  // the mediator lets go first
    // The listeners hold the requester's signals and pointers to this view; clearing them lets go
    // of both.
    for (auto* signal : {&CloseSignal, &PlayClickSignal, &PositiveClickSignal, &NegativeClickSignal})
        signal->RemoveAllListeners();
}

}  // namespace cv
