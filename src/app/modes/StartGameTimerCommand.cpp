/*
 * Resolves the game timer at construction and calls Init on execution, without retaining the
 * command.
 */
#include "app/modes/StartGameTimerCommand.h"

#include "app/modes/IGameTimer.h"
#include "platform/compose/Injector.h"

namespace cv {

StartGameTimerCommand::StartGameTimerCommand(Injector& injector) : _gameTimer(injector.Get<IGameTimer>()) {}

void StartGameTimerCommand::Execute() { _gameTimer->Init(); }

}  // namespace cv
