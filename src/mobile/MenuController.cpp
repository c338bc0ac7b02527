#include "mobile/MenuController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/WindowSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"

namespace cv {

MenuController::MenuController(Injector& injector) : _progressSignal(SignalOf<LoadingProgressSignal>(injector)) {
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
        case Screen::None: break;
    }
    return "none";
}

void MenuController::ShowOnlineGamesExternal(std::function<void()> onHide) {
    // A popup already up is replaced, and its callbacks stay: its block on the table is still up.
    Show(Screen::OnlineTablesPopup, true);
    if (onHide) _onHide.push_back(std::move(onHide));
}

void MenuController::ShowPreloader() {
    if (_shown != Screen::Preloader) _progress = 0;
    Show(Screen::Preloader, true);
}

void MenuController::HideOnlineGames() {
    if (_shown != Screen::OnlineTablesPopup) {
        Log::Debug("Menu: no online tables popup to hide");
        return;
    }
    Show(Screen::None, false);
}

void MenuController::Show(Screen screen, bool canvas) {
    const bool popupGoes = _shown == Screen::OnlineTablesPopup && screen != Screen::OnlineTablesPopup;
    _shown = screen;
    _canvasShown = canvas;
    Log::Info("Menu: {0}", std::string(screen == Screen::None ? "hidden" : Name(screen)));
    if (!popupGoes) return;
    auto callbacks = std::move(_onHide);
    _onHide.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace cv
