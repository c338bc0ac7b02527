#include "commands/SyncPlayersScoreAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

SyncPlayersScoreAction::SyncPlayersScoreAction(Model* model)
    : _model(model) {
}

void SyncPlayersScoreAction::Execute() { Log::Debug("Execute SyncPlayersScoreAction"); }

}  // namespace cv
