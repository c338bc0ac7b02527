#pragma once
// The mobile shell's start of a table, as far as the table loaders need it: the play mode, the
// local player's id, the load and the save version of a local game. The rest of the shell
// (screens, catalogs, dialogs) is not here.
#include <cstdint>
#include <memory>
#include <string>

#include "app/IMobileAppManager.h"

namespace cv {

class ApplicationQuitSignal;
class IConfig;
class LocalGameStateProvider;
class Model;
class ModelEmptySignal;
class ModelInitializedSignal;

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
                    std::shared_ptr<ApplicationQuitSignal> applicationQuit);

    // On a loaded table, keeps its local game's provider (a hot-seat or solo game) and
    // starts its session; on an emptied model stops its saving; on quitting with a table
    // loaded, and when the player's camera preset is saved, saves it once more.
    void Init() override;
    // Save an active local game and leave the table: for the menu, for the game page.
    void ShowMainMenu() override;
    void ShowGamePage() override;

    const std::shared_ptr<LocalGameStateProvider>& LocalProvider() const { return _localProvider; }

private:
    class CameraSavedProcessor;

    void OnModelInitialized();
    void PingLocalGame();

    Model* _model;
    IConfig* _appConfig;
    int32_t _signedInUserId = 0;
    std::shared_ptr<ModelInitializedSignal> _modelInitialized;
    std::shared_ptr<ModelEmptySignal> _modelEmpty;
    std::shared_ptr<ApplicationQuitSignal> _applicationQuit;
    std::shared_ptr<LocalGameStateProvider> _localProvider;
    bool _tableLoaded = false;
    uint64_t _initializedListener = 0;
    uint64_t _emptyListener = 0;
    uint64_t _quitListener = 0;
    std::shared_ptr<CameraSavedProcessor> _cameraSaved;
};

}  // namespace cv
