#pragma once
// The shell's menu as the table sees it: its preloader, its online-tables popup, its rule
// screen, its game page and its main menu. This client has no shell screens to draw, so the
// controller keeps which screen would be shown (the rule screen with its list of pages) and
// whether the shell's canvas is up, logs each change, and runs a popup's hide callbacks when
// the popup goes, whether the player closed it or another screen took its place. Main thread
// only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/IMenuController.h"
#include "platform/compose/Signal.h"

namespace cv {

class Injector;
class LoadingProgressSignal;
class ShowAlertDialogSignal;

class MenuController : public IMenuController {
public:
    enum class Screen { None, Preloader, OnlineTablesPopup, Rules, GamePage, MainMenu };

    MenuController() = default;
    // Follows the loading dialog's progress on the preloader's display.
    explicit MenuController(Injector& injector);
    ~MenuController() override;
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    // Shows the canvas and the online tables as a popup over the table; a popup already up
    // is replaced and its callbacks wait with the new one. With the alert signal (the
    // injector's constructor) the session-limit alert stands for the popup: its button
    // closes it.
    void ShowOnlineGamesExternal(std::function<void()> onHide) override;
    void ShowPreloader() override;
    // The player closed the online-tables popup: the canvas goes and every waiting callback
    // runs once. Nothing happens when the popup is not shown.
    void HideOnlineGames();
    // The rule screen over the table: the local pages of the current game's rule books, in
    // order. `onHide` runs once when the screen goes, which is at once: this shell has no
    // rule screen to draw.
    void ShowRules(std::vector<std::string> pages, std::function<void()> onHide);
    void HideRules();
    // The pages of the last rule request.
    const std::vector<std::string>& RulePages() const { return _rulePages; }
    // The blank screens that stand for the shell's game page and main menu.
    void ShowGamePage() { Show(Screen::GamePage, true); }
    void ShowMainMenu() { Show(Screen::MainMenu, true); }

    Screen Shown() const { return _shown; }
    bool CanvasShown() const { return _canvasShown; }
    // What the preloader's display shows, 0 to 1. Each showing of the preloader starts at 0,
    // and the display never goes back while it is up: two loaders' queues may report out of
    // step.
    float Progress() const { return _progress; }
    void SetProgress(float value);
    // "none", "preloader", "online tables popup", "rules", "game page", "main menu": the
    // names the log uses.
    static std::string_view Name(Screen screen);

private:
    // Takes the popup down, if it is up, and runs its callbacks after the state is set, so a
    // callback may show another screen.
    void Show(Screen screen, bool canvas);
    void Hide(Screen popup);
    static bool IsPopup(Screen screen) { return screen == Screen::OnlineTablesPopup || screen == Screen::Rules; }

    Screen _shown = Screen::None;
    bool _canvasShown = false;
    std::vector<std::function<void()>> _onHide;
    std::vector<std::string> _rulePages;
    float _progress = 0;
    std::shared_ptr<LoadingProgressSignal> _progressSignal;
    std::shared_ptr<ShowAlertDialogSignal> _alertSignal;
    ListenerId _progressListener = 0;
};

}  // namespace cv
