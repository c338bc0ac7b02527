#include "commands/LaunchDiceAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

LaunchDiceAction::LaunchDiceAction(std::shared_ptr<Dice> dice, uint8_t bottomFace)
    : _dice(std::move(dice)), _bottomFace(bottomFace) {
}

void LaunchDiceAction::Execute() { Log::Debug("Execute LaunchDiceAction"); }

}  // namespace cv
