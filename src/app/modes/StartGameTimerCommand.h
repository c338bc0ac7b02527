#pragma once
// Starts the play-time tracking (StartGameTimerSignal, which the game mode's run dispatches
// outside the demo).
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IGameTimer;
class Injector;

class StartGameTimerCommand : public Command {
public:
    explicit StartGameTimerCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IGameTimer> _gameTimer;
};

}  // namespace cv
