#pragma once
// The run step of Game, Demo and DemoGame. It starts the table (play-time tracking outside
// the demo, the skybox, the model, the start-up background closed) and stays for the
// application's life as the owner of the scene's reactions: the current player's first join
// starts the scene, other players get their network cursors (also by seat), an emptied model
// clears the scene and closes the finish screen, and a model loaded again (another table, or
// the same anew) rebuilds the scene through the setup bundle's resources and the loading
// dialog. A seat update for a seat without a player does nothing: the network cursors have no
// player to show, and without a current player there is no colour for the local cursor.
#include <memory>

#include "game/modes/SceneRunCommand.h"

namespace cv {

class CloseStartupBackgroundSignal;
class MinimizeFinishScreenSignal;
class ModelEmptySignal;
class ModelInitializedSignal;
class Seat;
class SeatUpdatedSignal;
class SeatsRefreshedSignal;
class StartGameTimerSignal;

class RunGameModeCommand : public SceneRunCommand {
public:
    explicit RunGameModeCommand(Injector& injector);
    void Execute();

    void HandleOnPlayerJoined(const std::shared_ptr<Player>& player);
    void HandleOnPlayerLeft(const std::shared_ptr<Player>& player);
    void RestartScene();
    void ClearScene();
    void OnSeatUpdate(const std::shared_ptr<Seat>& seat);
    void OnSeatsRefreshed(Model* model);

private:
    std::shared_ptr<ModelInitializedSignal> OnModelInitialized;
    std::shared_ptr<ModelEmptySignal> OnModelEmpty;
    std::shared_ptr<cv::SeatUpdatedSignal> SeatUpdatedSignal;
    std::shared_ptr<cv::SeatsRefreshedSignal> SeatsRefreshedSignal;
    std::shared_ptr<StartGameTimerSignal> StartGameTimer;
    std::shared_ptr<CloseStartupBackgroundSignal> CloseBackgroundSignal;
    std::shared_ptr<cv::MinimizeFinishScreenSignal> MinimizeFinishScreenSignal;
};

}  // namespace cv
