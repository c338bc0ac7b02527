#pragma once
// The run step of the setup editor. It starts the table (the skybox first, then the model;
// the start-up background closed) and stays for the application's life: the current
// player's first join shows the local cursor and starts the scene, every join and leave
// passes to the network cursors, an emptied model clears the scene, and a model loaded again
// rebuilds the scene behind the loading dialog, its elements' resources fetched one by one;
// the dialog closes when they are in.
#include <memory>

#include "game/modes/SceneRunCommand.h"

namespace cv {

class CloseStartupBackgroundSignal;
class LoadingDialogCloseSignal;
class ModelEmptySignal;
class ModelInitializedSignal;
class ShowLoadingDialogSignal;

class RunSetupModeCommand : public SceneRunCommand {
public:
    explicit RunSetupModeCommand(Injector& injector);
    void Execute();

    void HandleOnPlayerJoined(const std::shared_ptr<Player>& player);
    void HandleOnPlayerLeft(const std::shared_ptr<Player>& player);
    void RestartScene();
    void ClearScene();

private:
    std::shared_ptr<ModelInitializedSignal> OnModelInitialized;
    std::shared_ptr<ModelEmptySignal> OnModelEmpty;
    std::shared_ptr<CloseStartupBackgroundSignal> CloseBackgroundSignal;
    std::shared_ptr<cv::ShowLoadingDialogSignal> ShowLoadingDialogSignal;
    std::shared_ptr<LoadingDialogCloseSignal> LoadingCompleteSignal;
};

}  // namespace cv
