#include "mobile/MenuController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/AlertDialogData.h"
#include "app/WindowSignals.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"

namespace cv {

MenuController::MenuController(Injector& injector)
    : _progressSignal(SignalOf<LoadingProgressSignal>(injector)), _alertSignal(SignalOf<ShowAlertDialogSignal>(injector)) {
    _progressListener = _progressSignal->AddListener([this](float value) { SetProgress(value); });
}

MenuController::~MenuController() {
    if (_progressSignal) _progressSignal->RemoveListener(_progressListener);
}

void MenuController::SetProgress(float value) {
    if (!(value >= 0)) value = 0;  // NaN too
    _progress = std::max(_progress, std::min(value, 1.0f));
}

std::string_view MenuController::Name(Screen screen) {
    switch (screen) {
        case Screen::Preloader: return "preloader";
        case Screen::OnlineTablesPopup: return "online tables popup";
        case Screen::Rules: return "rules";
        case Screen::GamePage: return "game page";
        case Screen::MainMenu: return "main menu";
        case Screen::None: break;
    }
    return "none";
}

void MenuController::ShowOnlineGamesExternal(std::function<void()> onHide) {
    // A popup already up is replaced, and its callbacks stay: its block on the table is still up.
    const bool shown = _shown == Screen::OnlineTablesPopup;
    Show(Screen::OnlineTablesPopup, true);
    if (onHide) _onHide.push_back(std::move(onHide));
    // The shell draws no list of tables: the session-limit alert stands for the popup, and its
    // one button is the popup's close.
    if (shown || !_alertSignal) return;
    auto close = std::make_shared<Signal<>>();
    close->AddOnce([this] { HideOnlineGames(); });
    _alertSignal->Dispatch(std::make_shared<AlertDialogData>(AlertDialogs::SessionLimitsAchieved, close));
}

void MenuController::ShowPreloader() {
    if (_shown != Screen::Preloader) _progress = 0;
    Show(Screen::Preloader, true);
}

void MenuController::HideOnlineGames() { Hide(Screen::OnlineTablesPopup); }

void MenuController::ShowRules(std::vector<std::string> pages, std::function<void()> onHide) {
    // Another popup goes first, with its callbacks; the rule screen then waits with its own.
    Show(Screen::Rules, true);
    if (onHide) _onHide.push_back(std::move(onHide));
    // This shell draws no rule screen that the player could close: left up, it would keep
    // the table blocked under the loading dialog until a restart. It ends at once.
    Log::Info("Menu: no rule screen to show {0} pages on", static_cast<int32_t>(pages.size()));
    HideRules();
    _rulePages = std::move(pages);
}

void MenuController::HideRules() { Hide(Screen::Rules); }

void MenuController::Hide(Screen popup) {
    if (_shown != popup) {
        Log::Debug("Menu: no {0} to hide", std::string(Name(popup)));
        return;
    }
    Show(Screen::None, false);
}

void MenuController::Show(Screen screen, bool canvas) {
    const bool popupGoes = IsPopup(_shown) && screen != _shown;
    _shown = screen;
    _canvasShown = canvas;
    Log::Info("Menu: {0}", std::string(screen == Screen::None ? "hidden" : Name(screen)));
    if (!popupGoes) return;
    _rulePages.clear();
    auto callbacks = std::move(_onHide);
    _onHide.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace cv
