#pragma once
// The mobile shell's bridge to the table: the start of a table (the play mode, the local
// player's id, the load and the save version of a local game), the way back to the shell's
// game page and main menu (the local game saved, the party's time reported, the table
// prepared for its reload and its HUD closed, the game page's picture preloaded), the rule
// screen over the table and the camera-lock switch with its notices. The shell's screens are
// the menu controller's states; over the closed table the start-up background stands for
// them, with the ways on the shell has: back to the table or quit.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/IMobileAppManager.h"

namespace cv {

class ApplicationQuitSignal;
class CloseStartupBackgroundSignal;
class CommandBinder;
class GuiCloseSignal;
class IWindowsManager;
class SetHandVisibileSignal;
class ShowHandSignal;
class StartupBackgroundView;
class IAnalytics;
class IConfig;
class IGameScene;
class LoadingDialogCloseSignal;
class MenuController;
class ShowLoadingDialogSignal;
class ShowNotificationSignal;
class UrlLoader2;
class LocalGameStateProvider;
class Model;
class ModelEmptySignal;
class ModelInitializedSignal;
class SceneLoadedSignal;

class MobileAppManager : public IMobileAppManager {
public:
    // `appConfig` may be null: then only the core's Config gets the play mode.
    MobileAppManager(Model* model, IConfig* appConfig);
    ~MobileAppManager() override;

    // The signed-in user, who is the local player of an online table.
    void SetSignedInUserId(int32_t userId) { _signedInUserId = userId; }

    // Online (multiplayer) or hot-seat play of a setup: sets the play mode, the current
    // player's id (the signed-in user, or 1 on one device) and loads the table in mode Game or
    // Demo; a local game's save carries `setupVersion` in its name.
    void LoadSetup(const std::string& setupVersion, int64_t contentId, int32_t playersNum, bool multiplayer,
                   bool forceNewGame);

    // The signals `Init` subscribes to; the composition root hands them over.
    void SetSignals(std::shared_ptr<ModelInitializedSignal> modelInitialized, std::shared_ptr<ModelEmptySignal> modelEmpty,
                    std::shared_ptr<ApplicationQuitSignal> applicationQuit,
                    std::shared_ptr<SceneLoadedSignal> sceneLoaded = nullptr);

    // The hand's signals: a loaded table scene folds the hand, a toast's "show hand" unfolds it.
    void SetHandSignals(std::shared_ptr<ShowHandSignal> showHand, std::shared_ptr<SetHandVisibileSignal> setHandVisible);

    // On a loaded table, keeps its local game's provider (a hot-seat or solo game) and
    // starts its session (the provider of a reload of the shell's last local table, which the
    // model makes without the shell, takes that table's save version); on an emptied model
    // stops its saving; on quitting with a table loaded, and when the player's camera preset
    // is saved, saves it once more. A loaded table scene reports the play mode and starts the
    // party's time, which leaving the table or quitting reports. The loading dialog's close
    // takes the shell's preloader down.
    void Init() override;

    // What the shell's screens and notices reach; any may be null (that part then does nothing).
    struct ShellLinks {
        std::shared_ptr<cv::MenuController> MenuController;
        std::shared_ptr<ShowLoadingDialogSignal> ShowLoadingDialog;
        std::shared_ptr<LoadingDialogCloseSignal> CloseLoadingDialog;
        std::shared_ptr<ShowNotificationSignal> Notification;
        std::shared_ptr<IGameScene> Scene;
        std::shared_ptr<IAnalytics> Analytics;
        // The table's windows, closed when the player leaves it, and the start-up background.
        std::shared_ptr<IWindowsManager> Windows;
        std::shared_ptr<GuiCloseSignal> CloseWindow;
        // Brings the table's HUD back with the next table's scene, after the leave closed it.
        // Held weakly: the binder keeps commands for life that may hold this manager.
        std::weak_ptr<CommandBinder> Commands;
        // Takes the start-up background down once the next table is up.
        std::shared_ptr<CloseStartupBackgroundSignal> CloseBackground;
    };
    void SetShellLinks(ShellLinks links) { _links = std::move(links); }

    // Leave the table for the shell's menu or its game page: saves an active local game,
    // reports the party's time, and, unless no table was loaded yet, prepares the table for
    // its reload and closes the table's windows. The game page is shown once its picture has
    // been preloaded (or has failed). Either screen shows the start-up background with its
    // ways on.
    void ShowMainMenu() override;
    void ShowGamePage() override;
    // The loading dialog, and the shell's rule screen with the device copies of the current
    // game's rule pages (a page whose copy would lie outside the content folder is left out,
    // with an error line); the dialog closes when the screen goes.
    void ShowRules() override;
    // A "Default" toast saying whether the table camera's input is locked.
    void NotifyCameraLocked() override;
    bool TableSettling() const override;

    // While a local game is active its save is written again a few seconds after the table
    // changed (checked every AutosaveSeconds, once the table rests), so a crash loses at most
    // those seconds. Leaving the table waits (at most SettleSeconds) for the elements still
    // falling, so the save holds the pose they come to rest at.
    static constexpr float AutosaveSeconds = 5.0f;
    static constexpr float SettleSeconds = 8.0f;
    // The frame's step of the autosave and the waiting leave (the runtime's hook calls it).
    void Tick(float dt);

    // Locks the table camera's input, or frees it, and says so with the toast above. Nothing
    // happens without a table camera.
    void SwitchCameraLock();
    // Opens the table the shell opened last again (a local game continues from its save);
    // an error line when the shell has opened none.
    void BackToTable();

    const std::shared_ptr<cv::MenuController>& Menu() const { return _links.MenuController; }

    // The game page's preload still under way, if any.
    const std::shared_ptr<UrlLoader2>& GamePreload() const { return _gamePreload; }

    const std::shared_ptr<LocalGameStateProvider>& LocalProvider() const { return _localProvider; }

private:
    class CameraSavedProcessor;

    void OnModelInitialized();
    void PingLocalGame();
    // What leaving the table does for either screen, once its elements have come to rest.
    void LeaveTable();
    void AfterTableRests(std::function<void()> then);
    void LeaveForMainMenu();
    void LeaveForGamePage();
    // A toast when the table's save could not be read and was kept aside.
    void TellSetAside();
    void OnSceneLoaded();
    // Every window but the start-up and loading screens and the modal machinery's.
    void CloseTableWindows();
    void ShowShellBackground();
    // Reports the party's time, once per loaded table scene.
    void EndParty();

    Model* _model;
    IConfig* _appConfig;
    int32_t _signedInUserId = 0;
    std::shared_ptr<ModelInitializedSignal> _modelInitialized;
    std::shared_ptr<ModelEmptySignal> _modelEmpty;
    std::shared_ptr<ApplicationQuitSignal> _applicationQuit;
    std::shared_ptr<SceneLoadedSignal> _sceneLoaded;
    std::shared_ptr<LocalGameStateProvider> _localProvider;
    // The local table the shell loaded last, whose reloads save under its version too.
    struct LocalTable {
        int64_t ContentId = 0;
        std::string Version;
    };
    std::optional<LocalTable> _localTable;
    // The arguments of the last table the shell opened, for the way back to it.
    struct Setup {
        std::string Version;
        int64_t ContentId = 0;
        int32_t Players = 0;
        bool Multiplayer = false;
    };
    std::optional<Setup> _lastSetup;
    std::shared_ptr<ShowHandSignal> _showHand;
    std::shared_ptr<SetHandVisibileSignal> _setHandVisible;
    uint64_t _showHandListener = 0;
    uint64_t _loadingClosedListener = 0;
    // The leave closed the table's HUD and the next scene load is bound to show it again.
    bool _hudReturnBound = false;
    // Held weakly by the background's buttons, which may outlive the manager.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _tableLoaded = false;
    uint64_t _initializedListener = 0;
    uint64_t _emptyListener = 0;
    uint64_t _quitListener = 0;
    uint64_t _sceneLoadedListener = 0;
    bool _partyTimed = false;
    std::shared_ptr<CameraSavedProcessor> _cameraSaved;
    ShellLinks _links;
    std::shared_ptr<UrlLoader2> _gamePreload;
    int _tickHook = 0;
    float _sinceAutosave = 0;
    // A leave that waits for the table to rest, and how long it has waited.
    std::function<void()> _afterRest;
    float _restWait = 0;
};

}  // namespace cv
