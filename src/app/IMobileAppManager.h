#pragma once
// The bridge between the mobile shell and the table, as the application core calls it. The
// shell (a layer above) implements it.
namespace cv {

class IMobileAppManager {
public:
    virtual ~IMobileAppManager() = default;
    // Subscribes to the model and scene signals the bridge follows.
    virtual void Init() = 0;
    // Saves an active local game, ends the table's view and goes back to the shell's menu.
    virtual void ShowMainMenu() = 0;
    // Saves an active local game, ends the table's view and shows the shell's last game page.
    virtual void ShowGamePage() = 0;
};

}  // namespace cv
