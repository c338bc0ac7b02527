/*
 * Keeps a die and the face it is to land on; Execute writes a debug line.
 */
#include "commands/LaunchDiceAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

LaunchDiceAction::LaunchDiceAction(std::shared_ptr<Dice> dice, uint8_t bottomFace)
    : _dice(std::move(dice)), _bottomFace(bottomFace) {
}

void LaunchDiceAction::Execute() { Log::Debug("Execute LaunchDiceAction"); }

}  // namespace cv
