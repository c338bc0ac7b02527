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
    // Opens the loading dialog and the shell's rule screen for the current game; the dialog
    // closes when the screen goes.
    virtual void ShowRules() = 0;
    // Tells the player whether the table camera's input is locked.
    virtual void NotifyCameraLocked() = 0;
    // Whether a local game's table still has elements falling or turning: its save waits
    // for the pose they come to rest at (the application's quit lets them settle first).
    virtual bool TableSettling() const { return false; }
};

}  // namespace cv
