#pragma once
// The shell's menu as the table sees it: its preloader and its online-tables popup. This
// client has no shell screens to draw, so the controller keeps which screen would be shown
// and whether the shell's canvas is up, logs each change, and runs the popup's hide
// callbacks when the popup goes, whether the player closed it or another screen took its
// place. Main thread only.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/IMenuController.h"
#include "platform/compose/Signal.h"

namespace cv {

class Injector;
class LoadingProgressSignal;

class MenuController : public IMenuController {
public:
    enum class Screen { None, Preloader, OnlineTablesPopup };

    MenuController() = default;
    // Follows the loading dialog's progress on the preloader's display.
    explicit MenuController(Injector& injector);
    ~MenuController() override;
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    // Shows the canvas and the online tables as a popup over the table; a popup already up
    // is replaced and its callbacks wait with the new one.
    void ShowOnlineGamesExternal(std::function<void()> onHide) override;
    void ShowPreloader() override;
    // The player closed the online-tables popup: the canvas goes and every waiting callback
    // runs once. Nothing happens when the popup is not shown.
    void HideOnlineGames();

    Screen Shown() const { return _shown; }
    bool CanvasShown() const { return _canvasShown; }
    // What the preloader's display shows, 0 to 1. Each showing of the preloader starts at 0,
    // and the display never goes back while it is up: two loaders' queues may report out of
    // step.
    float Progress() const { return _progress; }
    void SetProgress(float value);
    // "none", "preloader", "online tables popup": the names the log uses.
    static std::string_view Name(Screen screen);

private:
    // Takes the popup down, if it is up, and runs its callbacks after the state is set, so a
    // callback may show another screen.
    void Show(Screen screen, bool canvas);

    Screen _shown = Screen::None;
    bool _canvasShown = false;
    std::vector<std::function<void()>> _onHide;
    float _progress = 0;
    std::shared_ptr<LoadingProgressSignal> _progressSignal;
    ListenerId _progressListener = 0;
};

}  // namespace cv
