/*
 * Each command writes a single debug line and returns, so it never holds up the sequence it ends.
 */
#include "game/modes/CleanupSceneCommands.h"

#include "base/Log.h"

namespace cv {

void CleanupGameSceneCommand::Execute() { Log::Debug("Cleaning up game scene"); }

void CleanupPreviewSceneCommand::Execute() { Log::Debug("Cleaning up preview scene"); }

void CleanupSetupSceneCommand::Execute() { Log::Debug("Cleaning up setup scene"); }

}  // namespace cv
