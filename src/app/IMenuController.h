#pragma once
// The mobile shell's menu as the application core calls it. The shell (a layer above)
// implements it.
#include <functional>

namespace cv {

class IMenuController {
public:
    virtual ~IMenuController() = default;
    // Shows the shell's online-tables screen as a popup over the table; `onHide` runs once
    // the player has closed it.
    virtual void ShowOnlineGamesExternal(std::function<void()> onHide) = 0;
    // Shows the shell's preloader screen (behind the loading dialog).
    virtual void ShowPreloader() = 0;
};

}  // namespace cv
