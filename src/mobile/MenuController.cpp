#include "mobile/MenuController.h"

#include <string>
#include <utility>

#include "base/Log.h"

namespace cv {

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

void MenuController::ShowPreloader() { Show(Screen::Preloader, true); }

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
