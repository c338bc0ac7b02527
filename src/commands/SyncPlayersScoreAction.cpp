/*
 * Keeps the given model as a plain, non-owning pointer; executing writes one debug line.
 */
#include "commands/SyncPlayersScoreAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SyncPlayersScoreAction::SyncPlayersScoreAction(Model* model)
    : _model(model) {
}

void SyncPlayersScoreAction::Execute() { Log::Debug("Execute SyncPlayersScoreAction"); }

}  // namespace cv
