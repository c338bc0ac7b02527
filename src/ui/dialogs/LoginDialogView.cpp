/*
 * Passes button presses on through the view's own signals and keeps the form disabled while a
 * log-in is awaited. Start adds the state change behind the mediator's handlers, so these see the
 * state from before the press. The quick-log-in buttons fill in the fields and then take the same
 * path as a typed log-in.
 */
#include "ui/dialogs/LoginDialogView.h"

#include <cstdlib>
#include <vector>

#include "engine/scene/GameObject.h"

namespace cv {

namespace {
// Keeps empty parts, so "a||b" split at '|' gives "a", "" and "b", and an empty text gives one
// empty part. For the last part end is npos, and substr cuts the oversized length at the end of
// the text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

void SetButtonShown(const std::weak_ptr<Button>& button, bool shown) {
    if (auto b = button.lock()) b->GetGameObject()->SetActive(shown);
}
}  // namespace

void LoginDialogView::Start() {
    ViewBehaviour::Start();
    if (auto button = LoginButton.lock()) button->OnClickSignal.AddListener([this] { OnLoginClickSignal.Dispatch(); });
    if (auto button = LoginAsGuestButton.lock())
        button->OnClickSignal.AddListener([this] { OnLoginAsGuestClickSignal.Dispatch(); });
    if (auto field = LoginLabel.lock()) field->SetSelected(true);
    // After the mediator's handlers, which were added when it registered.
    OnLoginClickSignal.AddListener([this] { SetState(States::AwaitLogin); });
    OnLoginAsGuestClickSignal.AddListener([this] { SetState(States::AwaitLogin); });

    // Stays empty outside debug builds, which hides both quick buttons in the loop below.
    std::vector<std::string> accounts;
#ifndef NDEBUG
    if (const char* setting = std::getenv(QuickLoginSetting); setting && *setting) accounts = Split(setting, ';');
#endif
    const std::weak_ptr<Button> quick[] = {UserLoginButton, DebugLoginButton};
    // With one account the first button is shown and the second hidden; accounts after the second
    // are ignored.
    for (size_t i = 0; i < 2; ++i) {
        const bool shown = i < accounts.size();
        SetButtonShown(quick[i], shown);
        if (shown) WireQuickLogin(quick[i], accounts[i]);
    }
}

void LoginDialogView::WireQuickLogin(const std::weak_ptr<Button>& button, const std::string& account) {
    auto b = button.lock();
    if (!b) return;
    const auto fields = Split(account, '|');
    // An entry without exactly three fields hides its button again, as does the empty one after a
    // trailing ';'.
    if (fields.size() != 3) {
        b->GetGameObject()->SetActive(false);
        return;
    }
    b->GetGameObject()->SetName(fields[0]);  // the caption
    b->OnClickSignal.AddListener([this, user = fields[1], password = fields[2]] { LoginTest(user, password); });
}

void LoginDialogView::OnDestroy() {
    ViewBehaviour::OnDestroy();  // the mediator lets go first
    OnLoginClickSignal.RemoveAllListeners();
    OnLoginAsGuestClickSignal.RemoveAllListeners();
}

void LoginDialogView::SetState(States newState) {
    // LoginAbort is stored as Default, so State() never returns it.
    if (newState == States::LoginAbort) newState = States::Default;
    if (newState != States::Default && newState != States::AwaitLogin) return;
    _state = newState;
    const bool enabled = newState == States::Default;
    if (auto button = LoginButton.lock()) button->SetIsEnabled(enabled);
    for (const auto& field : {LoginLabel, PasswordLabel})
        if (auto f = field.lock()) f->SetEnabled(enabled);
}

void LoginDialogView::LoginTest(const std::string& login, const std::string& password) {
    if (auto field = LoginLabel.lock()) field->SetValue(login);
    if (auto field = PasswordLabel.lock()) field->SetValue(password);
    // Both fields are filled before this, because the mediator reads them while the signal is
    // being dispatched.
    OnLoginClickSignal.Dispatch();
}

std::string LoginDialogView::UserName() const {
    auto field = LoginLabel.lock();
    return field ? field->Value() : std::string();
}

std::string LoginDialogView::Password() const {
    auto field = PasswordLabel.lock();
    return field ? field->Value() : std::string();
}

}  // namespace cv
