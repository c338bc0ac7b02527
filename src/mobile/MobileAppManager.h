#pragma once
// The mobile shell's bridge to the table: the start of a table (the play mode, the local
// player's id, the load and the save version of a local game), the way back to the shell's
// game page and main menu (the local game saved, the party's time reported, the table
// prepared for its reload, the game page's picture preloaded), the rule screen over the table
// and the camera-lock notices. The shell's screens are the menu controller's stand-ins.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/IMobileAppManager.h"

namespace cv {

class ApplicationQuitSignal;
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

    // On a loaded table, keeps its local game's provider (a hot-seat or solo game) and
    // starts its session (the provider of a reload of the shell's last local table, which the
    // model makes without the shell, takes that table's save version); on an emptied model
    // stops its saving; on quitting with a table loaded, and when the player's camera preset
    // is saved, saves it once more. A loaded table scene reports the play mode and starts the
    // party's time, which leaving the table or quitting reports.
    void Init() override;

    // What the shell's screens and notices reach; any may be null (that part then does nothing).
    struct ShellLinks {
        std::shared_ptr<cv::MenuController> MenuController;
        std::shared_ptr<ShowLoadingDialogSignal> ShowLoadingDialog;
        std::shared_ptr<LoadingDialogCloseSignal> CloseLoadingDialog;
        std::shared_ptr<ShowNotificationSignal> Notification;
        std::shared_ptr<IGameScene> Scene;
        std::shared_ptr<IAnalytics> Analytics;
    };
    void SetShellLinks(ShellLinks links) { _links = std::move(links); }

    // Leave the table for the shell's menu or its game page: saves an active local game,
    // reports the party's time, and, unless no table was loaded yet, prepares the table for
    // its reload. The game page is shown once its picture has been preloaded (or has failed).
    void ShowMainMenu() override;
    void ShowGamePage() override;
    // The loading dialog, and the shell's rule screen with the device copies of the current
    // game's rule pages (a page whose copy would lie outside the content folder is left out,
    // with an error line); the dialog closes when the screen goes.
    void ShowRules() override;
    // A "Default" toast saying whether the table camera's input is locked.
    void NotifyCameraLocked() override;

    // The game page's preload still under way, if any.
    const std::shared_ptr<UrlLoader2>& GamePreload() const { return _gamePreload; }

    const std::shared_ptr<LocalGameStateProvider>& LocalProvider() const { return _localProvider; }

private:
    class CameraSavedProcessor;

    void OnModelInitialized();
    void PingLocalGame();
    // What leaving the table does for either screen.
    void LeaveTable();
    void OnSceneLoaded();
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
    bool _tableLoaded = false;
    uint64_t _initializedListener = 0;
    uint64_t _emptyListener = 0;
    uint64_t _quitListener = 0;
    uint64_t _sceneLoadedListener = 0;
    bool _partyTimed = false;
    std::shared_ptr<CameraSavedProcessor> _cameraSaved;
    ShellLinks _links;
    std::shared_ptr<UrlLoader2> _gamePreload;
};

}  // namespace cv
