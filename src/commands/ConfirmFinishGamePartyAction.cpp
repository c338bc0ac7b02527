/*
 * Hands the base its fixed `ConfirmFinishGame` kind and keeps the moved-in scores beside it;
 * executing writes one debug line.
 */
#include "commands/ConfirmFinishGamePartyAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

ConfirmFinishGamePartyAction::ConfirmFinishGamePartyAction(Model* model, int64_t tableId, std::vector<GamePartyScore> scores)
    : BaseGamePartyAction(model, tableId, ActionType::ConfirmFinishGame), _scores(std::move(scores)) {
}

void ConfirmFinishGamePartyAction::Execute() { Log::Debug("Execute ConfirmFinishGamePartyAction"); }

}  // namespace cv
